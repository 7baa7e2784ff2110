/*
 * Shows a document one page at a time and offers printing and the exports. A change of page, zoom
 * or fit sets page_, zoom_ or fit_ and then calls render(), which draws the current page into an
 * image and brings the label and the navigation buttons in line with it. While a fit is in force,
 * render() works out zoom_ itself from the size of the view, which is why a resize draws again.
 * One list of factors both fills the zoom box and drives the stepping.
 */
#include "platform/print/forms/preview_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/core/cp1252.h"
#include "platform/core/dialogs.h"
#include "platform/core/exception.h"
#include "platform/core/paths.h"
#include "platform/print/forms/printing.h"
#include "platform/print/render.h"
#include "platform/ui/keyboard_back.h"
#include "platform/ui/screen_fit.h"

namespace print {

namespace {

// The lower limit also catches fits in a tiny window, where the width less its margin can be zero
// or negative.
constexpr double kMinZoom = 0.1, kMaxZoom = 4;

// The zoom choices: a fit, or a factor.
struct ZoomChoice {
    const char *caption;
    double factor;   // 0: fit the width, -1: fit the whole page
};
// The box shows these in this order, but step() does not rely on it. A factor must lie between
// kMinZoom and kMaxZoom, since setZoom() looks up the clamped value in the box.
constexpr ZoomChoice kZoomChoices[] = {
    {"Whole page", -1}, {"Page width", 0}, {"25%", 0.25}, {"50%", 0.5}, {"75%", 0.75},
    {"100%", 1}, {"150%", 1.5}, {"200%", 2}, {"400%", 4},
};

// The export actions of the Save button.
struct SaveAction {
    ExportFormat format;
    const char *objectName;
};
constexpr SaveAction kSaveActions[] = {
    {ExportFormat::Pdf, "actSavePdf"},   {ExportFormat::Text, "actSaveText"}, {ExportFormat::Rtf, "actSaveRtf"},
    {ExportFormat::Excel, "actSaveExcel"}, {ExportFormat::Html, "actSaveHtml"}, {ExportFormat::Svg, "actSaveSvg"},
};

QToolButton *button(QWidget *parent, const char *name, const QString &caption, const QString &tip)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolTip(tip);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}

} // namespace

// The body reads document_ throughout, because the parameter has already been moved from.
PreviewWindow::PreviewWindow(Document document, QWidget *parent) : QDialog(parent), document_(std::move(document))
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(document_.title.empty() ? QStringLiteral("Print Preview")
                                           : QStringLiteral("Print Preview - ") + plat::cp1252ToQString(document_.title));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // A page's width and most of its height where the screen has the room;
    // shown, the window fits the screen.
    resize(900, 1000);

    auto *bar = new QHBoxLayout;
    first_ = button(this, "btnFirstPage", QStringLiteral("|<"), QStringLiteral("First page"));
    prior_ = button(this, "btnPriorPage", QStringLiteral("<"), QStringLiteral("Prior page"));
    next_ = button(this, "btnNextPage", QStringLiteral(">"), QStringLiteral("Next page"));
    last_ = button(this, "btnLastPage", QStringLiteral(">|"), QStringLiteral("Last page"));
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("lblPage"));
    QToolButton *zoomOut = button(this, "btnZoomOut", QStringLiteral("-"), QStringLiteral("Zoom out"));
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("cbxZoom"));
    for (const ZoomChoice &z : kZoomChoices)
        zoomBox_->addItem(QString::fromLatin1(z.caption), z.factor);
    QToolButton *zoomIn = button(this, "btnZoomIn", QStringLiteral("+"), QStringLiteral("Zoom in"));
    QToolButton *printButton = button(this, "btnPrint", QStringLiteral("&Print"), QStringLiteral("Print the report"));
    QToolButton *save = button(this, "btnSave", QStringLiteral("&Save"), QStringLiteral("Save the report to a file"));
    auto *saveMenu = new QMenu(save);
    for (const SaveAction &a : kSaveActions) {
        QAction *action = saveMenu->addAction(QString::fromLatin1(exportFilter(a.format).name) + QStringLiteral("..."));
        action->setObjectName(QString::fromLatin1(a.objectName));
        connect(action, &QAction::triggered, this, [this, f = a.format] { saveAs(f); });
    }
    save->setMenu(saveMenu);
    save->setPopupMode(QToolButton::InstantPopup);
    QToolButton *close = button(this, "btnClose", QStringLiteral("&Close"), QStringLiteral("Close the preview"));

    for (QWidget *w : std::initializer_list<QWidget *>{first_, prior_, next_, last_, pageLabel_, zoomOut, zoomBox_,
                                                       zoomIn, printButton, save})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(close);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrPage"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    // No parent is given here: setWidget() below makes the scroll area its owner.
    picture_ = new QLabel;
    picture_->setObjectName(QStringLiteral("imgPage"));
    scroll_->setWidget(picture_);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);

    // showPage() clamps its index, so stepping past either end needs no check in these handlers.
    connect(first_, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(prior_, &QToolButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(last_, &QToolButton::clicked, this, [this] { showPage(pageCount() - 1); });
    connect(zoomOut, &QToolButton::clicked, this, [this] { step(false); });
    connect(zoomIn, &QToolButton::clicked, this, [this] { step(true); });
    // activated fires when the user picks an entry but not on setCurrentIndex(), so the zoom
    // methods can update the box without being called back.
    connect(zoomBox_, &QComboBox::activated, this, &PreviewWindow::zoomChosen);
    connect(printButton, &QToolButton::clicked, this, &PreviewWindow::printDocument);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);

    zoomBox_->setCurrentIndex(zoomBox_->findData(1.0));
    render();
}

void PreviewWindow::showPage(int index)
{
    // The inner max keeps the upper bound at 0 for an empty document, as std::clamp needs its
    // bounds in order. With 3 pages, index 3 becomes 2 and -1 becomes 0.
    page_ = std::clamp(index, 0, std::max(0, pageCount() - 1));
    render();
    scroll_->verticalScrollBar()->setValue(0);
}

void PreviewWindow::setZoom(double factor)
{
    // Ending the fit keeps render() from replacing the factor. For a factor absent from the list,
    // such as 0.3, findData() returns -1, which leaves the box without a selection.
    fit_ = Fit::None;
    zoom_ = std::clamp(factor, kMinZoom, kMaxZoom);
    zoomBox_->setCurrentIndex(zoomBox_->findData(zoom_));
    render();
}

void PreviewWindow::fitPageWidth()
{
    fit_ = Fit::Width;
    zoomBox_->setCurrentIndex(zoomBox_->findData(0.0));
    render();
}

void PreviewWindow::fitWholePage()
{
    fit_ = Fit::Page;
    zoomBox_->setCurrentIndex(zoomBox_->findData(-1.0));
    render();
}

void PreviewWindow::zoomChosen(int index)
{
    const double factor = zoomBox_->itemData(index).toDouble();
    if (factor == 0)
        fitPageWidth();
    else if (factor < 0)
        fitWholePage();
    else
        setZoom(factor);
}

// Zooming in or out moves to the next factor of the list.
void PreviewWindow::step(bool in)
{
    // While target equals zoom_, nothing has been found yet. From 0.6, stepping in takes 0.75 and
    // then refuses 1 as farther away; stepping out takes 0.25 and improves it to 0.5. With no
    // further factor, target stays at zoom_. The 1e-9 keeps rounding from offering the current
    // factor again.
    double target = zoom_;
    for (const ZoomChoice &z : kZoomChoices) {
        if (z.factor <= 0)
            continue;
        if (in && z.factor > zoom_ + 1e-9 && (target == zoom_ || z.factor < target))
            target = z.factor;
        if (!in && z.factor < zoom_ - 1e-9 && (target == zoom_ || z.factor > target))
            target = z.factor;
    }
    setZoom(target);
}

void PreviewWindow::render()
{
    const double w = document_.page.width(), h = document_.page.height();
    const QSize view = scroll_->viewport()->size();
    // Both fits keep 16 pixels of the view free: a page 800 wide in a view of 816 gets zoom 1. The
    // whole-page fit uses the smaller ratio, that of the tighter side.
    if (fit_ == Fit::Width)
        zoom_ = std::clamp((view.width() - 16) / w, kMinZoom, kMaxZoom);
    else if (fit_ == Fit::Page)
        zoom_ = std::clamp(std::min((view.width() - 16) / w, (view.height() - 16) / h), kMinZoom, kMaxZoom);

    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels. At zoom 1.5 on a screen with ratio 2, a page 800 wide
    // gets 2400 pixels but still shows 1200 wide, so text stays sharp.
    QImage image(qRound(w * zoom_ * ratio), qRound(h * zoom_ * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    if (page_ < pageCount()) {
        QPainter painter(&image);
        painter.scale(zoom_, zoom_);
        renderPage(painter, document_, size_t(page_));
    }
    picture_->setPixmap(QPixmap::fromImage(image));
    // A scroll area does not resize its widget by default, so without this the label would keep
    // its former size.
    picture_->resize(picture_->sizeHint());

    pageLabel_->setText(QStringLiteral("Page %1 of %2").arg(pageCount() ? page_ + 1 : 0).arg(pageCount()));
    first_->setEnabled(page_ > 0);
    prior_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < pageCount());
    last_->setEnabled(page_ + 1 < pageCount());
}

void PreviewWindow::printDocument()
{
    if (!printerAvailable()) {
        plat::dialogs().MessageDlg(kNoPrinterMessage, plat::MsgDlgType::Error, plat::mbOK);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so that it starts from the document's paper.
    printer.setPageLayout(pageLayout(document_.page));
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, std::max(1, pageCount()));
    // The print:: prefix is needed because inside the class the plain name means this member.
    if (ui::waitForTheClerk() && dialog.exec() == QDialog::Accepted)
        print::printDocument(document_, printer);
}

void PreviewWindow::saveAs(ExportFormat format)
{
    const ExportFilter &filter = exportFilter(format);
    plat::FilePath fileName;
    if (!plat::dialogs().SaveFileName("Save Report", filter.filter, fileName) || fileName.Text().empty())
        return;
    // Only a missing extension is filled in. The menu entry decides the format, so choosing PDF
    // and typing report.txt writes a PDF under that name.
    if (plat::ExtractFileExt(fileName.Text()).empty())
        fileName = fileName.ChangeExt(filter.extension);
    try {
        exportDocument(document_, format, fileName);
    } catch (const plat::Exception &e) {
        plat::dialogs().MessageDlg(e.Message(), plat::MsgDlgType::Error, plat::mbOK);
    }
}

void PreviewWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui::FitOnScreen(*this, true);
}

void PreviewWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A fixed zoom does not depend on the window's size, so its picture can stay.
    if (fit_ != Fit::None)
        render();
}

void PreviewWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        showPage(page_ + 1);
        break;
    case Qt::Key_PageUp:
        showPage(page_ - 1);
        break;
    case Qt::Key_Home:
        showPage(0);
        break;
    case Qt::Key_End:
        showPage(pageCount() - 1);
        break;
    case Qt::Key_Plus:
        step(true);
        break;
    case Qt::Key_Minus:
        step(false);
        break;
    default:
        // Other keys go on to QDialog, where Escape closes the preview.
        QDialog::keyPressEvent(event);
    }
}

} // namespace print
