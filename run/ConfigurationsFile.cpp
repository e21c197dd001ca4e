#include "run/ConfigurationsFile.h"

#include "run/Session.h"

namespace turing::run {

namespace {

// Lines are written in blocks of about this size.
constexpr std::size_t kBlock = 1 << 16;

}  // namespace

ConfigurationsWriter::ConfigurationsWriter(std::string path, ConfigurationFormat format, StepRange range,
                                           const Session& session)
    : path_(std::move(path)),
      format_(format),
      range_(range),
      session_(session),
      held_(format == ConfigurationFormat::Latex ? std::string() : ConfigurationsHead(format, 0)) {}

void ConfigurationsWriter::start() {
    file_ = std::make_unique<files::AtomicFile>(path_, "the configurations file");
    if (format_ != ConfigurationFormat::Latex) drain();
}

void ConfigurationsWriter::finish() {
    // A LaTeX table's kind depends on its rows, so it is held whole until here.
    if (format_ == ConfigurationFormat::Latex) held_.insert(0, ConfigurationsHead(format_, rows_));
    held_ += ConfigurationsTail(format_, rows_);
    drain();
    file_->commit();
}

void ConfigurationsWriter::drain() {
    file_->write(held_);
    held_.clear();
}

void ConfigurationsWriter::onStep(const Machine& machine, const StepRecord& step) {
    const uint64_t number = session_.steps();
    if (number < range_.from || number > range_.to) return;
    held_ += ConfigurationRow(format_, ConfigurationOf(machine, step, number));
    ++rows_;
    if (file_ && format_ != ConfigurationFormat::Latex && held_.size() >= kBlock) drain();
}

}  // namespace turing::run
