/*
 * Shows a field's picture in a label and stores a new one through the field link. On a data
 * change, show decodes the field's bytes into picture_. LoadPicture goes the other way: it parks
 * the image in pending_, from which the update callback encodes the BMP bytes.
 */
#include "platform/ui/db_image.h"

#include <QBuffer>
#include <QPixmap>


namespace ui {

DBImage::DBImage(QWidget *parent, const char *name, DataSource *source, std::string dataField)
    : QLabel(parent), FieldControl(this)
{
    setObjectName(QString::fromLatin1(name));
    setAlignment(Qt::AlignCenter);
    link_->onDataChange = [this] { show(); };
    link_->onUpdateData = [this] {
        db::Field *f = link_->field();
        if (pending_.isNull()) {
            f->Clear();
            return;
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        pending_.save(&buffer, "BMP");
        f->SetAsBytes(std::string_view(bytes.constData(), size_t(bytes.size())));
    };
    link_->setFieldName(std::move(dataField));
    link_->setDataSource(source);
}

void DBImage::show()
{
    const db::Field *f = link_->shownField();
    // Reset first, so that a blank field leaves a null picture and an empty label instead of the
    // previous record's image.
    picture_ = QImage();
    if (f && !f->IsNull()) {
        const std::string bytes = f->AsBytes();
        picture_.loadFromData(reinterpret_cast<const uchar *>(bytes.data()), int(bytes.size()));
    }
    setPixmap(picture_.isNull() ? QPixmap() : QPixmap::fromImage(picture_));
}

void DBImage::LoadPicture(const QImage &picture)
{
    if (!link_->edit()) return;
    // Set before updateRecord, because the update callback reads pending_, and a null one clears
    // the field.
    pending_ = picture;
    link_->modified();
    link_->updateRecord();
}

} // namespace ui
