#pragma once

#include <QImage>
#include <cstdint>
#include <optional>
#include <string>

namespace print {

// Every report prints in the DejaVu family by default, which every machine
// has, so that a report lays out the same everywhere.
struct Font {
    std::string family = "DejaVu Sans";
    double size = 8;           // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    uint32_t color = 0x000000; // 0xRRGGBB

    bool operator==(const Font &) const = default;
};

enum class Align { Left, Center, Right };

enum class ElementKind { Label, Field, Expression, SysData, Shape, Image };

// What a system-data element prints after its Caption.
enum class SysData { Date, Time, DateTime, PageNumber, PageCount, ReportTitle, DetailNo, DetailCount };

enum class Shape { HorLine, VertLine, Rectangle, Ellipse, TopAndBottom, RightAndLeft };

// One printed thing of a band. Positions are in pixels of 1/96 inch, Left from
// the page's left margin and Top from the band's top.
//
// With Width 0 the element is as wide as its text and Left is where the text
// starts (Align::Left), ends (Align::Right) or has its middle (Align::Center);
// with a Width the text is aligned inside Left .. Left + Width. WordWrap breaks
// the text into lines of Width, and the band grows to hold them.
class Element {
public:
    Element(ElementKind kind, const print::Font &font) : Kind(kind), Font(font) {}

    const ElementKind Kind;
    std::string Name;
    double Left = 0, Top = 0, Width = 0, Height = 0;   // Height 0: one line of the font
    print::Font Font;
    Align Alignment = Align::Left;
    bool Enabled = true;      // a disabled element prints nothing
    bool WordWrap = false;
    int Tag = 0;

    std::string Caption;      // Label: its text; SysData: the text before the value
    std::string DataField;    // Field: the field it prints
    std::string DataSet;      // Field: a named data set; empty means the band's rows
    std::string Mask;         // Field, Expression: the display mask
    std::string Expression;   // Expression: the expression it prints
    // Expression: empties the aggregates after each time the band is processed.
    // Unset, this holds in group footers and sub-detail footers only.
    std::optional<bool> ResetAfterPrint;
    print::SysData Data = print::SysData::Date;
    print::Shape ShapeKind = print::Shape::HorLine;
    double PenWidth = 1;
    QImage Picture;

    // Builder calls, for declaring a band in a few lines.
    Element &named(std::string name) { Name = std::move(name); return *this; }
    Element &bold(bool on = true) { Font.bold = on; return *this; }
    Element &italic(bool on = true) { Font.italic = on; return *this; }
    Element &underline(bool on = true) { Font.underline = on; return *this; }
    Element &size(double points) { Font.size = points; return *this; }
    Element &family(std::string name) { Font.family = std::move(name); return *this; }
    Element &color(uint32_t rgb) { Font.color = rgb; return *this; }
    Element &right() { Alignment = Align::Right; return *this; }
    Element &center() { Alignment = Align::Center; return *this; }
    Element &width(double w) { Width = w; return *this; }
    Element &height(double h) { Height = h; return *this; }
    Element &mask(std::string m) { Mask = std::move(m); return *this; }
    Element &wrap() { WordWrap = true; return *this; }
    Element &disabled() { Enabled = false; return *this; }
    Element &from(std::string dataSet) { DataSet = std::move(dataSet); return *this; }
    Element &resetAfterPrint(bool on = true) { ResetAfterPrint = on; return *this; }
    Element &tag(int t) { Tag = t; return *this; }
    Element &pen(double w) { PenWidth = w; return *this; }

    Element(const Element &) = delete;
    Element &operator=(const Element &) = delete;
};

} // namespace print
