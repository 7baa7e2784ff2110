/*
 * Turns a laid-out report into one HTML file. writeHtml() builds the whole text in memory, with a
 * box for each page and in it the items of its bands in order, so a later item lies over an
 * earlier one. itemHtml() places each item by inline styles in page pixels. Pictures are embedded
 * as data, so the result needs no other file beside it.
 */
#include <QBuffer>
#include <QByteArray>
#include <cstdio>

#include "platform/core/cp1252.h"
#include "platform/print/export_writers.h"
#include "platform/print/text_metrics.h"

namespace print {

namespace {

std::string px(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2fpx", v);
    return buf;
}

std::string escapeHtml(const std::string &text)
{
    std::string out;
    // The text becomes UTF-8 before it is escaped byte by byte. That works because no byte of a
    // multi-byte UTF-8 character equals an ASCII character.
    for (const char c : plat::cp1252ToUtf8(text)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\n': out += "<br>"; break;
        default: out += c;
        }
    }
    return out;
}

std::string fontStyle(const DocumentFont &f)
{
    char color[16];
    // Six padded digits keep dark colours valid: 0x0000ff gives #0000ff, not #ff.
    std::snprintf(color, sizeof color, "#%06x", unsigned(f.font.color & 0xffffff));
    char size[32];
    std::snprintf(size, sizeof size, "%gpt", f.font.size);
    // The line height comes from the layout's metrics, so a wrapped text keeps the line spacing it
    // was laid out with.
    std::string s = "font-family:'" + escapeHtml(printedFamily(f.font.family)) + "';font-size:" + size +
                    ";line-height:" + px(f.lineHeight) + ";color:" + color;
    if (f.font.bold)
        s += ";font-weight:bold";
    if (f.font.italic)
        s += ";font-style:italic";
    if (f.font.underline)
        s += ";text-decoration:underline";
    return s;
}

std::string pngBase64(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toBase64().toStdString();
}

std::string itemHtml(const Document &doc, const PrintedItem &item)
{
    const double pageWidth = doc.page.width();
    switch (item.kind) {
    case ItemKind::Text: {
        std::string pos = "top:" + px(item.top);
        if (item.align == Align::Left) {
            pos += ";left:" + px(item.left);
            if (item.width > 0)
                pos += ";width:" + px(item.width);
        } else if (item.align == Align::Right) {
            // CSS counts right from the page's right edge. On a page 800 wide, left 100 and width
            // 80 put the text's end at 180, which is written as right:620px. With width 0, left is
            // itself that end.
            const double right = item.width > 0 ? item.left + item.width : item.left;
            pos += ";right:" + px(pageWidth - right) + ";text-align:right";
        } else {
            // The text's own width is not known here, so a box 1000px wide is centred on the
            // middle: a middle of 400 gives left -100.
            const double middle = item.width > 0 ? item.left + item.width / 2 : item.left;
            pos += ";left:" + px(middle - 500) + ";width:1000px;text-align:center";
        }
        return "<span style=\"" + pos + ";" + fontStyle(doc.fonts[item.font]) + "\">" + escapeHtml(item.text) +
               "</span>\n";
    }
    case ItemKind::Line: {
        // Only a height of exactly 0 is drawn as a top border; other lines use the left border,
        // which runs down the box's height.
        const std::string border = item.height == 0 ? "border-top" : "border-left";
        return "<div style=\"left:" + px(item.left) + ";top:" + px(item.top) + ";width:" + px(item.width) +
               ";height:" + px(item.height) + ";" + border + ":" + px(item.penWidth) + " solid #000\"></div>\n";
    }
    case ItemKind::Rectangle:
    case ItemKind::Ellipse:
        // With border-box the pen lies inside width and height, so a thick one does not enlarge
        // the shape.
        return "<div style=\"left:" + px(item.left) + ";top:" + px(item.top) + ";width:" + px(item.width) +
               ";height:" + px(item.height) + ";border:" + px(item.penWidth) + " solid #000;box-sizing:border-box" +
               (item.kind == ItemKind::Ellipse ? ";border-radius:50%" : "") + "\"></div>\n";
    case ItemKind::Image:
        // at() throws for an index out of range, such as the default of -1.
        return "<img style=\"left:" + px(item.left) + ";top:" + px(item.top) + ";width:" + px(item.width) +
               ";height:" + px(item.height) + "\" src=\"data:image/png;base64," +
               pngBase64(doc.images.at(item.image)) + "\">\n";
    }
    return {};
}

} // namespace

void writeHtml(const Document &document, const std::string &path)
{
    // The page box is position:relative so that its absolute items count from its own corner.
    // white-space:pre keeps runs of spaces and stops the browser from wrapping lines anew.
    std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                      escapeHtml(document.title) +
                      "</title>\n<style>\n"
                      "body{background:#808080;margin:0}\n"
                      ".page{position:relative;background:#fff;margin:16px auto;overflow:hidden;"
                      "page-break-after:always}\n"
                      ".page span,.page div,.page img{position:absolute;white-space:pre}\n"
                      "</style>\n</head>\n<body>\n";
    for (const Page &page : document.pages) {
        out += "<div class=\"page\" style=\"width:" + px(document.page.width()) +
               ";height:" + px(document.page.height()) + "\">\n";
        for (const PrintedBand &band : page.bands)
            for (const PrintedItem &item : band.items)
                out += itemHtml(document, item);
        out += "</div>\n";
    }
    out += "</body>\n</html>\n";
    writeFileBytes(path, out);
}

} // namespace print
