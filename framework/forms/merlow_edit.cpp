/*
 * Edits a number under a mask such as "$000.00", whose digit places limit typing, set the allowed
 * range and give the zeros filled in on leaving. acceptsKey filters each typed character,
 * textEdited follows the changes, and DoExit checks and formats the result before it calls OnExit.
 * The dollar sign is taken off on entering and put back on leaving, so the typing rules see a bare
 * number. The flags programmatic_, restoring_ and edited_ keep the code's own writes apart from
 * the user's.
 */
#include "framework/forms/merlow_edit.h"

#include <QKeyEvent>

#include "framework/typed_entry.h"
#include "platform/core/dialogs.h"
#include "platform/core/number_format.h"
#include "platform/core/string_to_number.h"
#include "platform/ui/application.h"
#include "platform/ui/events.h"
#include "platform/ui/text.h"

namespace {

void say(const std::string &text) { plat::dialogs().ShowMessage(text); }

void errorBox(const std::string &text) { plat::dialogs().MessageDlg(text, plat::MsgDlgType::Error, plat::mbOK); }

} // namespace

TMerlowEdit::TMerlowEdit(QWidget *parent, const char *name) : QLineEdit(parent)
{
    if (name) setObjectName(QString::fromLatin1(name));
    setValidator(new ui::Cp1252Validator(this));
    QLineEdit::setText(QStringLiteral("0"));
    // The extra character leaves room for a minus sign: mask "000.00" has 6 characters and
    // "-999.99" needs 7.
    setMaxLength(int(editMask_.size()) + 1);
    // Connected after the initial "0" is set, so that text does not count as a change.
    connect(this, &QLineEdit::textChanged, this, &TMerlowEdit::textEdited);
    ui::onEnter(this, [this] { DoEnter(); });
    ui::onExit(this, [this] { DoExit(); });
}

std::string TMerlowEdit::Text() const
{
    std::string out;
    ui::fromQt(text(), out);
    return out;
}

void TMerlowEdit::setText(std::string_view text)
{
    // textChanged is sent from within QLineEdit::setText, so the flag must be up during the call.
    // Clearing edited_ afterwards lets DoExit accept the text without a range check.
    programmatic_ = true;
    QLineEdit::setText(ui::toQt(text));
    programmatic_ = false;
    edited_ = false;
}

int TMerlowEdit::IntegerPlaces() const
{
    // The dollar sign is no digit place: "$000.00" has 3 integer places and 2 decimal places.
    const std::string mask = currency_ && !editMask_.empty() ? editMask_.substr(1) : editMask_;
    const size_t point = mask.find('.');
    return int(point == std::string::npos ? mask.size() : point);
}

int TMerlowEdit::DecimalPlaces() const
{
    const size_t point = editMask_.find('.');
    return point == std::string::npos ? 0 : int(editMask_.size() - point - 1);
}

// Cleans the mask in steps, telling the user of most corrections, then derives the length and
// range from what is left. For a floating-point field "$00a0.0.0" loses its letter, then its
// second point, and becomes "$000.00", with the range -999.99 to 999.99.
void TMerlowEdit::setEditMask(std::string_view value)
{
    currency_ = false;
    std::string mask;
    bool removed = false;
    for (char c : value) {
        if (c == '0' || c == '$' || c == '.') mask += c;
        else removed = true;
    }
    if (removed) say("Only values allowed for mask are 0,$, and .");
    std::string filtered;
    bool misplacedDollar = false;
    for (size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] != '$') filtered += mask[i];
        else if (i == 0) currency_ = true, filtered += '$';
        else misplacedDollar = true;
    }
    if (misplacedDollar) say("A $ can only be used at the beginning of the mask.");
    if (currency_ && (Text().empty() || Text() == "0")) setText("$0");
    const size_t firstPoint = filtered.find('.');
    if (firstPoint != std::string::npos && filtered.find('.', firstPoint + 1) != std::string::npos) {
        std::string one = filtered.substr(0, firstPoint + 1);
        for (size_t i = firstPoint + 1; i < filtered.size(); ++i)
            if (filtered[i] != '.') one += filtered[i];
        filtered = one;
        say("Only one period allowed in the mask!!!");
    }
    // firstPoint still fits, because removing later points does not move the first one.
    if (dataType_ == DTInteger && firstPoint != std::string::npos) filtered.resize(firstPoint);
    editMask_ = filtered;
    setMaxLength(int(editMask_.size()) + 1);

    const int integers = IntegerPlaces(), decimals = DecimalPlaces();
    const std::string digits = currency_ ? editMask_.substr(1) : editMask_;
    // A mask with the single digit 0 gives no range of its own, so fixed limits for the data type
    // are used instead.
    if (digits != "0") {
        rangeHigh_ = std::string(size_t(integers), '9');
        if (dataType_ == DTDouble) rangeHigh_ += "." + std::string(size_t(decimals), '9');
        rangeLow_ = "-" + rangeHigh_;
    } else if (dataType_ == DTInteger) {
        rangeHigh_ = "32767";
        rangeLow_ = "-32768";
    } else {
        rangeHigh_ = "1.7E+0308";
        rangeLow_ = "-1.7E+0308";
    }
}

void TMerlowEdit::setDataType(TDataType value)
{
    if (value == dataType_) return;
    dataType_ = value;
    const size_t point = editMask_.find('.');
    if (value == DTInteger && point != std::string::npos) {
        editMask_.resize(point);
        say("Floating numbers not allowed for integer!");
    }
}

bool TMerlowEdit::acceptsKey(char key) const
{
    if (key == '\b' || key == '\r') return true;
    if (dataType_ == DTInteger && key == '.') return false;
    if (key != '-' && key != '.' && (key < '0' || key > '9')) return false;
    const bool selection = hasSelectedText();
    // The caret is where a selection starts.
    const int K = selection ? selectionStart() : cursorPosition();
    if (key == '-' && K != 0) return false;
    const std::string current = Text();
    // A second point is accepted only when the selection about to be replaced contains the first
    // one.
    if (key == '.' && current.find('.') != std::string::npos) {
        if (!selection) return false;
        const int start = selectionStart();
        const int point = int(current.find('.'));
        return point >= start && point < start + int(selectedText().size());
    }
    if (selection) return true;

    // The key is appended at the end, wherever the caret is, since the candidate serves only for
    // counting. Under mask "000.00", "12.3" takes a 4 at its end (3 + 2 >= 5) but then no further
    // digit (5 < 6). A point typed into "123" is accepted after the 1, leaving two decimals, but
    // not before it, which would leave three.
    const std::string candidate = current + key;
    const int I = IntegerPlaces(), D = DecimalPlaces();
    const int L = int(candidate.size());
    const size_t dot = candidate.find('.');
    const int P = dot == std::string::npos ? 0 : int(dot) + 1;
    const int S = candidate[0] == '-' ? 1 : 0;
    const size_t currentDot = current.find('.');
    const int C = int(currentDot == std::string::npos ? current.size() : currentDot);
    if (P == 0) return L <= I + S;
    if (key == '.') return D >= C - K;
    return K < P ? C < I + S : P + D >= L;
}

void TMerlowEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    // Control characters (editing and clipboard keys) are no typed characters.
    if (typed.size() == 1 && typed[0].unicode() >= 0x20 && !acceptsKey(char(typed[0].toLatin1()))) {
        // Accepting the event keeps the refused key from travelling on to the parent widget.
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TMerlowEdit::textEdited(const QString &)
{
    if (restoring_) return;
    const std::string now = Text();
    const int sign = !now.empty() && now[0] == '-' ? 1 : 0;
    // Deleting the point joins both parts of the number. Under "000.00", "123.45" would become
    // "12345", more than 3 digits, so the last text is put back; "1.2" may become "12".
    if (!programmatic_ && lastText_.find('.') != std::string::npos && now.find('.') == std::string::npos &&
        int(now.size()) > IntegerPlaces() + sign) {
        const int caret = cursorPosition();
        // Putting the text back sends textChanged again, and this flag makes the nested call
        // return at once. The caret is restored because setText moves it to the end.
        restoring_ = true;
        setText(lastText_);
        restoring_ = false;
        setCursorPosition(caret);
        return;
    }
    lastText_ = now;
    if (!programmatic_) edited_ = true;
    if (OnChange) ui::guarded(OnChange);
}

void TMerlowEdit::DoEnter()
{
    if (OnEnter) ui::guarded(OnEnter);
    const std::string current = Text();
    // Read after OnEnter has run, so a text set by that handler loses its dollar sign too.
    if (currency_ && current.find('$') != std::string::npos) setText(current.substr(1));
    selectAll();
}

bool TMerlowEdit::inRange(const std::string &text) const
{
    if (text.empty()) return true;
    if (dataType_ == DTInteger) {
        int64_t value = 0;
        if (!plat::TryStrToTypedInt64(text, value))
            throw plat::EConvertError("'" + text + "' is not a valid integer value");
        return value >= plat::StrToInt64(rangeLow_) && value <= plat::StrToInt64(rangeHigh_);
    }
    // A pasted text may hold more decimals than typing lets through.
    CheckTypedNumber(text, "The number", DecimalPlaces());
    double value = 0;
    plat::TryStrToTypedFloat(text, value);
    return value >= plat::StrToFloat(rangeLow_) && value <= plat::StrToFloat(rangeHigh_);
}

// Under "000.00" an empty text becomes "0.00", ".5" becomes "0.50" and "12" becomes "12.00".
// Surplus decimals are not cut.
std::string TMerlowEdit::zeroFilled(std::string text) const
{
    if (!populateZeros_) return text;
    if (text.empty()) text = "0";
    if (text[0] == '.') text = "0" + text;
    const int D = DecimalPlaces();
    const size_t point = text.find('.');
    const int decimals = point == std::string::npos ? 0 : int(text.size() - point - 1);
    if (decimals < D) {
        if (point == std::string::npos) text += '.';
        text += std::string(size_t(D - decimals), '0');
    }
    return text;
}

void TMerlowEdit::DoExit()
{
    // What the exit itself writes (a blank made 0, the mask's zeros) is no
    // typing: the exit's handlers still see the clerk's change as a change.
    const bool typed = isModified();
    const auto show = [&](const std::string &Text) {
        // QLineEdit::setText clears the modified flag, so it has to be set again after each write.
        setText(Text);
        setModified(typed);
    };
    std::string current = Text();
    if (current.empty()) {
        if (leaveBlank_) return;
        show("0");
        current = "0";
    }
    // Only text the user changed is checked; a value set by code passes as it is.
    bool valid = !edited_;
    const bool converted = valid || ui::guarded([&] { valid = inRange(current); });
    // Refused: the box said why (the conversion's own, or the range); the
    // focus comes back here.
    if (!converted || !valid) {
        if (converted)
            say("The number must be between " + rangeLow_ + " and " + rangeHigh_ + ".");
        return;
    }
    // The zeros come before the dollar sign, so that a leading point is still recognised: ".5"
    // turns into "0.50", then "$0.50".
    std::string formatted = zeroFilled(current);
    if (currency_) formatted = "$" + formatted;
    show(formatted);
    deselect();
    setCursorPosition(0);
    // Runs last, so the handler reads the checked and formatted text. A refused number never gets
    // this far.
    if (OnExit) ui::guarded(OnExit);
}

int64_t TMerlowEdit::AsInteger() const
{
    std::string text = Text();
    // An empty entry or a lone minus counts as 0 without a message. Other text that does not
    // convert shows an error and also gives 0.
    if (text.empty() || text == "-") return 0;
    if (currency_ && text.find('$') != std::string::npos) text.erase(0, 1);
    int64_t value = 0;
    if (plat::TryStrToTypedInt64(text, value)) return value;
    errorBox("Error Occured trying to convert String: '" + text + " to Integer.");
    return 0;
}

void TMerlowEdit::setAsInteger(int64_t value)
{
    // The sign follows the dollar: -5 is written "$-5", and AsInteger reads it back by dropping
    // the first character.
    setText((currency_ ? "$" : "") + std::to_string(value));
}

double TMerlowEdit::AsFloat() const
{
    std::string text = Text();
    if (text.empty() || text == "-" || text == "$") return 0;
    if (currency_ && text.find('$') != std::string::npos) text.erase(0, 1);
    double value = 0;
    if (plat::TryStrToTypedFloat(text, value)) return value;
    errorBox("Error Occured trying to convert string: '" + text + " to Float.");
    return 0;
}

void TMerlowEdit::setAsFloat(double value)
{
    // With zero filling on and mask "$000.00", 12.5 is shown as "$12.50".
    setText(zeroFilled((currency_ ? "$" : "") + plat::FloatToStr(value)));
}
