#include "suite/SuiteRunner.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace turing::suite {

namespace {

// Cases run ahead of the one next handed on, per worker; enough that a slow
// case does not leave the other workers idle for long.
constexpr std::size_t kWindowPerWorker = 32;

}  // namespace

class SuiteJobs {
public:
    SuiteJobs(const std::vector<SuiteCase>& cases, std::deque<ProgramSource>& programs, uint64_t maxTicks,
              unsigned workers)
        : cases_(cases),
          sources_(programs),
          maxTicks_(maxTicks),
          total_(cases.size() * programs.size()),
          window_(kWindowPerWorker * workers),
          slots_(window_) {}

    void work() {
        for (;;) {
            std::size_t job;
            {
                std::unique_lock lock(mutex_);
                // A job starts only when its slot is free: the jobs from handedOn_ up to handedOn_
                // + window_ all differ modulo window_. With one worker the window is 32, so job 32
                // waits until job 0 has left slot 0.
                changed_.wait(lock, [&] { return failed_ || next_ >= total_ || next_ < handedOn_ + window_; });
                if (failed_ || next_ >= total_) return;
                job = next_++;
            }
            try {
                CaseResult result = run(job);
                std::lock_guard lock(mutex_);
                slots_[job % window_] = std::move(result);
            } catch (...) {
                std::lock_guard lock(mutex_);
                // Only the first failure is kept, and none after stop(), which sets failed_ too.
                if (!failed_) failure_ = std::current_exception();
                failed_ = true;
            }
            // Workers and handOn wait on the same condition variable, so waking a single thread
            // could wake the wrong one.
            changed_.notify_all();
        }
    }

    void handOn(const ProgramResults& deliver) {
        std::vector<CaseResult> row;
        for (std::size_t p = 0; p < sources_.size(); ++p) {
            row.clear();
            for (std::size_t c = 0; c < cases_.size(); ++c) {
                std::optional<CaseResult>& slot = slots_[(p * cases_.size() + c) % window_];
                {
                    std::unique_lock lock(mutex_);
                    changed_.wait(lock, [&] { return failed_ || slot.has_value(); });
                    if (failed_) return;
                    row.push_back(std::move(*slot));
                    slot.reset();
                    ++handedOn_;
                }
                changed_.notify_all();
            }
            // All results of this program are in, so no worker still reads its source. The lock is
            // free during deliver, so workers go on until the window is full.
            sources_[p].release();
            deliver(sources_[p].path(), row);
        }
    }

    // Lets the workers go, without waiting for the window to drain.
    void stop() {
        {
            std::lock_guard lock(mutex_);
            failed_ = true;
        }
        changed_.notify_all();
    }

    // Needs no lock after handOn: that has either seen failed_ under the lock, after which
    // failure_ stays as it is, or taken every result.
    std::exception_ptr failure() const { return failure_; }

private:
    CaseResult run(std::size_t job) {
        return RunCaseOn(sources_[job / cases_.size()], cases_[job % cases_.size()], maxTicks_);
    }

    const std::vector<SuiteCase>& cases_;
    std::deque<ProgramSource>& sources_;
    const uint64_t maxTicks_;
    const std::size_t total_;
    const std::size_t window_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t next_ = 0;
    std::size_t handedOn_ = 0;
    std::vector<std::optional<CaseResult>> slots_;
    bool failed_ = false;
    std::exception_ptr failure_;
};

SuiteRun::SuiteRun(const std::vector<SuiteCase>& cases, std::deque<ProgramSource>& programs, uint64_t maxTicks,
                   unsigned workers) {
    const std::size_t total = std::max<std::size_t>(1, cases.size() * programs.size());
    workers = static_cast<unsigned>(std::clamp<std::size_t>(workers, 1, total));
    jobs_ = std::make_unique<SuiteJobs>(cases, programs, maxTicks, workers);
    try {
        for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([jobs = jobs_.get()] { jobs->work(); });
    } catch (const std::system_error&) {
        // The system has no room for more threads: the ones that started do the work.
        if (threads_.empty()) throw;
    }
}

SuiteRun::~SuiteRun() {
    // Workers waiting for room would sleep on without this, and clearing the jthreads joins them.
    jobs_->stop();
    threads_.clear();
}

void SuiteRun::handOn(const ProgramResults& deliver) {
    jobs_->handOn(deliver);
    if (jobs_->failure()) std::rethrow_exception(jobs_->failure());
}

}  // namespace turing::suite
