#pragma once

#include <QImage>
#include <QWidget>

namespace turing {

// A picture control. Without stretch it draws its picture at natural size
// from its top-left corner, cut off at its bounds; with stretch it scales the
// picture to its bounds. A transparent one leaves out every pixel of the
// picture's bottom-left colour. Without a picture it draws nothing.
class PictureImage : public QWidget {
public:
    explicit PictureImage(QWidget* parent);

    void setStretch(bool stretch);
    void setTransparent(bool transparent);
    void setPicture(const QImage& picture);

    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void prepare();

    QImage picture_;
    QImage shown_;  // the picture with its transparent colour keyed out
    bool stretch_ = false;
    bool transparent_ = false;
};

}  // namespace turing
