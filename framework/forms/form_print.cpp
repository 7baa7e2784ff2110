/*
 * Turns a form into a one-page document by grabbing its picture and placing it at the top left
 * margin, scaled to fit; printing hands that document to the default printer.
 */
#include "framework/forms/form_print.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <algorithm>

#include "platform/print/forms/printing.h"
#include "platform/ui/controls.h"

print::Document FormDocument(QWidget &Form)
{
    print::Document doc;
    doc.title = ui::textOf(&Form);
    // A null picture returns the document with its title but no page added, which also avoids
    // dividing by zero below.
    const QImage picture = Form.grab().toImage();
    if (picture.isNull())
        return doc;
    const print::PageSetup &page = doc.page;
    const double room = page.height() - page.TopMargin - page.BottomMargin;
    // The smaller ratio keeps the proportions: a 1000 by 500 picture in a space of 700 by 900
    // gives min(0.7, 1.8) = 0.7, so 700 by 350.
    const double scale = std::min(page.contentWidth() / picture.width(), room / picture.height());
    print::PrintedItem item;
    item.kind = print::ItemKind::Image;
    item.name = "FormImage";
    item.left = page.LeftMargin;
    item.top = page.TopMargin;
    item.width = picture.width() * scale;
    item.height = picture.height() * scale;
    // Index into doc.images, where the picture is pushed next as the first entry.
    item.image = 0;
    doc.images.push_back(picture);
    print::PrintedBand band;
    band.top = item.top;
    band.height = item.height;
    band.items.push_back(item);
    doc.pages.push_back({{band}});
    return doc;
}

bool PrintFormScaled(QWidget &Form)
{
    return print::printOnDefaultPrinter(FormDocument(Form));
}
