#pragma once

#include <QImage>
#include <QLabel>
#include <string>

#include "platform/ui/field_link.h"

namespace ui {

// Shows the picture held in a graphic or binary field (the bytes of an image
// file, BMP as the system stores them); LoadPicture stores a new one.
class DBImage : public QLabel, public FieldControl {
    Q_OBJECT
public:
    DBImage(QWidget *parent, const char *name, DataSource *source = nullptr, std::string dataField = {});

    // The picture shown (null when the field is blank or holds no image).
    const QImage &Picture() const { return picture_; }
    // Writes the picture into the field as BMP bytes (a null image clears it).
    void LoadPicture(const QImage &picture);
    void setStretch(bool stretch) { setScaledContents(stretch); }

private:
    void show();

    QImage picture_;
    QImage pending_;
};

} // namespace ui
