#pragma once

#include <QDialog>
#include <QImage>

#include "platform/print/document.h"
#include "platform/print/exports.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace print {

// The print preview: one page at a time, with page navigation, zoom, printing
// and the exports. Controls, by objectName: btnFirstPage, btnPriorPage,
// btnNextPage, btnLastPage, lblPage ("Page 1 of 3"), btnZoomOut, cbxZoom,
// btnZoomIn, btnPrint, btnSave (its menu: actSavePdf, actSaveText, actSaveRtf,
// actSaveExcel, actSaveHtml, actSaveSvg), btnClose, scrPage and the page picture imgPage.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(Document document, QWidget *parent = nullptr);

    const Document &document() const { return document_; }
    int pageIndex() const { return page_; }
    int pageCount() const { return int(document_.pages.size()); }
    // The zoom factor in use (1 is the paper's own size on a 96-dpi screen);
    // zooming in and out steps through the factors of cbxZoom.
    double zoom() const { return zoom_; }

    void showPage(int index);
    void setZoom(double factor);
    void fitPageWidth();
    void fitWholePage();
    // Prints through the print dialog; without a printer, says so.
    void printDocument();
    // Asks for a file name and writes the export there.
    void saveAs(ExportFormat format);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class Fit { None, Width, Page };
    void render();
    void zoomChosen(int index);
    void step(bool in);

    Document document_;
    int page_ = 0;
    double zoom_ = 1;
    Fit fit_ = Fit::None;
    QToolButton *first_, *prior_, *next_, *last_;
    QLabel *pageLabel_;
    QComboBox *zoomBox_;
    QScrollArea *scroll_;
    QLabel *picture_;
};

} // namespace print
