/*
 * Turns the text of a report expression into a tree of nodes once, then computes its value as
 * often as asked. The parser has one method per level of precedence, from OR down to single
 * operands, and each returns the index of its node in nodes_. Field names become slots while
 * parsing, so evaluation does no lookups by name. Aggregates keep running totals in their own
 * nodes: reset() empties them, accumulate() takes in the current row, and evaluate() reads the
 * totals so far.
 */
#include "platform/print/expression.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/core/cp1252.h"
#include "platform/core/number_format.h"
#include "platform/print/errors.h"

namespace print {

namespace {

// Node keeps kind and op as plain ints, and op is an Op, a Function or an Aggregate depending on
// kind. The numbers overlap (opNeg, fnIf and agSum are all 0), so op means nothing until kind is
// known.
enum Kind { kConst, kField, kUnary, kBinary, kCall, kAggregate };
// The six comparisons must stay together, opEq first and opGe last, because eval() recognises them
// by that range.
enum Op {
    opNeg, opNot,
    opAdd, opSub, opMul, opDiv, opEq, opNe, opLt, opGt, opLe, opGe, opAnd, opOr,
};
enum Function { fnIf, fnStr, fnUpper, fnLower, fnCopy, fnInt, fnFrac, fnFormatNumeric, fnDate, fnTime };
enum Aggregate { agSum, agCount, agAverage, agMin, agMax };

struct FunctionInfo {
    const char *name;
    int kind;   // kCall or kAggregate
    int id;
    int minArgs, maxArgs;
};

// A new function needs an id in its enum, a row here and a case where its kind is evaluated. The
// argument limits are enforced while parsing, which is why eval() indexes args without testing
// their number.
constexpr FunctionInfo kFunctions[] = {
    {"IF", kCall, fnIf, 3, 3},
    {"STR", kCall, fnStr, 1, 1},
    {"UPPER", kCall, fnUpper, 1, 1},
    {"LOWER", kCall, fnLower, 1, 1},
    {"COPY", kCall, fnCopy, 3, 3},
    {"INT", kCall, fnInt, 1, 1},
    {"FRAC", kCall, fnFrac, 1, 1},
    {"FORMATNUMERIC", kCall, fnFormatNumeric, 2, 2},
    {"DATE", kCall, fnDate, 0, 0},
    {"TIME", kCall, fnTime, 0, 0},
    {"SUM", kAggregate, agSum, 1, 1},
    {"COUNT", kAggregate, agCount, 0, 1},
    {"AVERAGE", kAggregate, agAverage, 1, 1},
    {"MIN", kAggregate, agMin, 1, 1},
    {"MAX", kAggregate, agMax, 1, 1},
};

bool isWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '#' || c == '$' || c == '.';
}

bool isKeyword(std::string_view word)
{
    return plat::sameTextNoCase(word, "AND") || plat::sameTextNoCase(word, "OR") ||
           plat::sameTextNoCase(word, "NOT");
}

// Text counts as true when it is not empty, whatever it says: '0' and 'FALSE' are both true.
bool truthy(const Value &v) { return v.isText() ? !v.text.empty() : v.number != 0; }

} // namespace

class Expression::Parser {
public:
    Parser(Expression &e, std::string_view text, const Resolver &resolve)
        : e_(e), text_(text), resolve_(resolve) {}

    // Text left over after a complete expression is an error. A comparison does not chain, so "1 <
    // 2 < 3" stops after the 2 and fails here with "< 3" remaining.
    int parse()
    {
        const int root = parseOr();
        skipBlanks();
        if (pos_ < text_.size())
            fail("unexpected \"" + std::string(text_.substr(pos_)) + "\"");
        return root;
    }

private:
    [[noreturn]] void fail(const std::string &why) const
    {
        throw EReportError("Invalid expression \"" + std::string(text_) + "\": " + why);
    }

    void skipBlanks()
    {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
            ++pos_;
    }

    bool take(std::string_view symbol)
    {
        skipBlanks();
        if (text_.substr(pos_, symbol.size()) != symbol)
            return false;
        pos_ += symbol.size();
        return true;
    }

    // A keyword standing as a whole word.
    bool takeWord(std::string_view word)
    {
        skipBlanks();
        const std::string_view here = text_.substr(pos_, word.size());
        if (here.size() != word.size() || !plat::sameTextNoCase(here, word))
            return false;
        // The next character must not continue the word, or ORDER would be read as OR followed by
        // DER.
        if (pos_ + word.size() < text_.size() && isWordChar(text_[pos_ + word.size()]))
            return false;
        pos_ += word.size();
        return true;
    }

    // Nodes refer to one another by index because push_back may move the whole vector, which would
    // leave pointers dangling.
    int add(Node n)
    {
        e_.nodes_.push_back(std::move(n));
        return int(e_.nodes_.size()) - 1;
    }

    int binary(int op, int left, int right)
    {
        Node n;
        n.kind = kBinary;
        n.op = op;
        n.args = {left, right};
        return add(std::move(n));
    }

    int parseOr()
    {
        int left = parseAnd();
        while (takeWord("OR"))
            left = binary(opOr, left, parseAnd());
        return left;
    }

    int parseAnd()
    {
        int left = parseNot();
        while (takeWord("AND"))
            left = binary(opAnd, left, parseNot());
        return left;
    }

    // NOT binds looser than the comparisons, so NOT A = B means NOT (A = B). The recursion allows
    // NOT NOT A.
    int parseNot()
    {
        if (takeWord("NOT")) {
            Node n;
            n.kind = kUnary;
            n.op = opNot;
            n.args = {parseNot()};
            return add(std::move(n));
        }
        return parseComparison();
    }

    int parseComparison()
    {
        const int left = parseSum();
        // Longer symbols come first: with "<" ahead of "<=", the text "A <= 5" would match "<" and
        // then fail on the "=".
        static constexpr std::pair<const char *, int> ops[] = {
            {"<>", opNe}, {"<=", opLe}, {">=", opGe}, {"=", opEq}, {"<", opLt}, {">", opGt}};
        for (const auto &[symbol, op] : ops)
            if (take(symbol))
                return binary(op, left, parseSum());
        return left;
    }

    // Each new operator takes everything read so far as its left side: 10 - 4 - 3 is (10 - 4) - 3
    // = 3, not 9. The other loops over binary operators group the same way.
    int parseSum()
    {
        int left = parseProduct();
        for (;;) {
            if (take("+"))
                left = binary(opAdd, left, parseProduct());
            else if (take("-"))
                left = binary(opSub, left, parseProduct());
            else
                return left;
        }
    }

    int parseProduct()
    {
        int left = parseUnary();
        for (;;) {
            if (take("*"))
                left = binary(opMul, left, parseUnary());
            else if (take("/"))
                left = binary(opDiv, left, parseUnary());
            else
                return left;
        }
    }

    int parseUnary()
    {
        if (take("-")) {
            Node n;
            n.kind = kUnary;
            n.op = opNeg;
            n.args = {parseUnary()};
            return add(std::move(n));
        }
        if (take("+"))
            return parseUnary();
        return parsePrimary();
    }

    int constant(Value v)
    {
        Node n;
        n.kind = kConst;
        n.constant = std::move(v);
        return add(std::move(n));
    }

    int parsePrimary()
    {
        skipBlanks();
        if (pos_ >= text_.size())
            fail("unexpected end");
        const char c = text_[pos_];
        if (c == '(') {
            ++pos_;
            const int inner = parseOr();
            if (!take(")"))
                fail("missing \")\"");
            return inner;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.')
            return parseNumber();
        if (c == '\'' || c == '"')
            return parseString(c);
        // Everything up to the first "]" is the field name, with no check for keywords or
        // constants, so [TRUE] is a field while bare TRUE is a constant.
        if (c == '[') {
            const size_t end = text_.find(']', pos_);
            if (end == text_.npos)
                fail("missing \"]\"");
            const std::string_view name = text_.substr(pos_ + 1, end - pos_ - 1);
            pos_ = end + 1;
            return field(name);
        }
        if (isWordStart(c))
            return parseName();
        fail(std::string("unexpected \"") + c + "\"");
    }

    // from_chars ignores the locale, so the decimal mark is a dot everywhere, and a number too
    // large for a double ends as "bad number". Even 12 becomes a float constant.
    int parseNumber()
    {
        double n = 0;
        const auto r = std::from_chars(text_.data() + pos_, text_.data() + text_.size(), n);
        if (r.ec != std::errc())
            fail("bad number");
        pos_ = r.ptr - text_.data();
        return constant(Value::ofFloat(n));
    }

    int parseString(char quote)
    {
        std::string s;
        ++pos_;
        for (;;) {
            if (pos_ >= text_.size())
                fail("unterminated text");
            const char c = text_[pos_++];
            if (c == quote) {
                // A doubled quote stands for one quote: 'it''s' gives it's. The other kind of
                // quote needs no doubling.
                if (pos_ < text_.size() && text_[pos_] == quote) {
                    s.push_back(quote);
                    ++pos_;
                    continue;
                }
                break;
            }
            s.push_back(c);
        }
        return constant(Value::ofText(std::move(s)));
    }

    // A name runs over blanks between words unless the next word is AND, OR or NOT.
    std::string_view readName()
    {
        // Traced on "Group Number OR Total": Group is read, Number is joined across the blank,
        // then OR is a keyword and ends the name. The result is "Group Number", with pos_ right
        // behind it so that parseOr() can take the OR.
        const size_t start = pos_;
        size_t end = pos_;
        while (end < text_.size() && isWordChar(text_[end]))
            ++end;
        for (;;) {
            size_t next = end;
            while (next < text_.size() && text_[next] == ' ')
                ++next;
            if (next == end || next >= text_.size() || !isWordChar(text_[next]))
                break;
            size_t wordEnd = next;
            while (wordEnd < text_.size() && isWordChar(text_[wordEnd]))
                ++wordEnd;
            if (isKeyword(text_.substr(next, wordEnd - next)))
                break;
            end = wordEnd;
        }
        pos_ = end;
        return text_.substr(start, end - start);
    }

    int parseName()
    {
        const std::string_view name = readName();
        if (pos_ < text_.size() && text_[pos_] == '(')
            return parseCall(name);
        if (plat::sameTextNoCase(name, "TRUE"))
            return constant(Value::ofBoolean(true));
        if (plat::sameTextNoCase(name, "FALSE"))
            return constant(Value::ofBoolean(false));
        return field(name);
    }

    int field(std::string_view name)
    {
        Node n;
        n.kind = kField;
        // Looked up once, while parsing. The slot is not owned and is read again at each
        // evaluation, so it must outlive the expression.
        n.field = resolve_(name);
        return add(std::move(n));
    }

    int parseCall(std::string_view name)
    {
        const FunctionInfo *info = nullptr;
        for (const FunctionInfo &f : kFunctions)
            if (plat::sameTextNoCase(name, f.name))
                info = &f;
        if (!info)
            fail("unknown function " + std::string(name));
        ++pos_;
        std::vector<int> args;
        if (!take(")")) {
            // The depth is raised only while an aggregate's own arguments are parsed. In
            // SUM(MAX(x)), MAX finishes with the depth still 1 and is refused; in SUM(x) / COUNT()
            // both finish at 0 and pass.
            if (info->kind == kAggregate)
                ++aggregateDepth_;
            do
                args.push_back(parseOr());
            while (take(","));
            if (info->kind == kAggregate)
                --aggregateDepth_;
            if (!take(")"))
                fail("missing \")\"");
        }
        if (int(args.size()) < info->minArgs || int(args.size()) > info->maxArgs)
            fail("wrong number of arguments to " + std::string(info->name));
        if (info->kind == kAggregate && aggregateDepth_ > 0)
            fail("an aggregate inside an aggregate");
        Node n;
        n.kind = info->kind;
        n.op = info->id;
        n.args = std::move(args);
        const int index = add(std::move(n));
        if (info->kind == kAggregate)
            e_.aggregates_.push_back(index);
        return index;
    }

    Expression &e_;
    std::string_view text_;
    const Resolver &resolve_;
    size_t pos_ = 0;
    int aggregateDepth_ = 0;
};

Expression::Expression(std::string_view text, const Resolver &resolve)
{
    Parser parser(*this, text, resolve);
    root_ = parser.parse();
}

void Expression::accumulate()
{
    for (int index : aggregates_) {
        Node &n = nodes_[index];
        if (n.args.empty()) {
            ++n.count;
            continue;
        }
        const Value v = eval(n.args[0]);
        // Null values stay out of SUM, AVERAGE, MIN and MAX, and out of the average's divisor: 4,
        // null and 8 average to 6. COUNT(x) does count them.
        if (v.isNull() && n.op != agCount)
            continue;
        const double x = v.asFloat();
        // The first value seeds both limits. Starting from the 0 that reset() leaves, the minimum
        // of 5 and 3 would come out as 0.
        n.low = n.count == 0 ? x : std::min(n.low, x);
        n.high = n.count == 0 ? x : std::max(n.high, x);
        n.sum += x;
        ++n.count;
    }
}

void Expression::reset()
{
    for (int index : aggregates_) {
        Node &n = nodes_[index];
        n.sum = n.low = n.high = 0;
        n.count = 0;
    }
}

Value Expression::evaluate() const { return eval(root_); }

// With no values taken in, SUM, COUNT and AVERAGE give 0, while MIN and MAX give null because
// there is no value to report.
Value Expression::aggregateValue(const Node &n) const
{
    switch (n.op) {
    case agSum:
        return Value::ofFloat(n.sum);
    case agCount:
        return Value::ofInteger(n.count);
    case agAverage:
        return Value::ofFloat(n.count ? n.sum / double(n.count) : 0);
    case agMin:
        return n.count ? Value::ofFloat(n.low) : Value();
    case agMax:
        return n.count ? Value::ofFloat(n.high) : Value();
    }
    return {};
}

Value Expression::eval(int index) const
{
    const Node &n = nodes_[index];
    switch (n.kind) {
    case kConst:
        return n.constant;
    case kField:
        return n.field->value();
    case kAggregate:
        return aggregateValue(n);
    case kUnary: {
        const Value v = eval(n.args[0]);
        if (n.op == opNot)
            return Value::ofBoolean(!truthy(v));
        if (v.isNull())
            return v;
        return v.type == ValueType::Integer ? Value::ofInteger(-(long long)v.number) : Value::ofFloat(-v.asFloat());
    }
    case kBinary: {
        // AND and OR evaluate the right side only when the left has not settled the answer.
        if (n.op == opAnd)
            return Value::ofBoolean(truthy(eval(n.args[0])) && truthy(eval(n.args[1])));
        if (n.op == opOr)
            return Value::ofBoolean(truthy(eval(n.args[0])) || truthy(eval(n.args[1])));
        const Value a = eval(n.args[0]);
        const Value b = eval(n.args[1]);
        if (n.op >= opEq && n.op <= opGe) {
            int cmp;
            // Two texts compare byte by byte, so case matters: 'a' = 'A' is false and 'B' < 'a' is
            // true. Any other pair compares as numbers.
            if (a.isText() && b.isText()) {
                cmp = a.text.compare(b.text);
            } else {
                const double x = a.asFloat(), y = b.asFloat();
                cmp = x < y ? -1 : x > y ? 1 : 0;
            }
            switch (n.op) {
            case opEq: return Value::ofBoolean(cmp == 0);
            case opNe: return Value::ofBoolean(cmp != 0);
            case opLt: return Value::ofBoolean(cmp < 0);
            case opGt: return Value::ofBoolean(cmp > 0);
            case opLe: return Value::ofBoolean(cmp <= 0);
            default: return Value::ofBoolean(cmp >= 0);
            }
        }
        if (n.op == opAdd && (a.isText() || b.isText()))
            return Value::ofText(a.asString() + b.asString());
        const double x = a.asFloat(), y = b.asFloat();
        const bool integers = a.type == ValueType::Integer && b.type == ValueType::Integer;
        switch (n.op) {
        case opAdd:
            return integers ? Value::ofInteger((long long)(x + y)) : Value::ofFloat(x + y);
        case opSub:
            return integers ? Value::ofInteger((long long)(x - y)) : Value::ofFloat(x - y);
        case opMul:
            return integers ? Value::ofInteger((long long)(x * y)) : Value::ofFloat(x * y);
        default:
            // A quotient is a float even for two integers: 7 / 2 gives 3.5. A zero divisor gives
            // null instead of an infinity.
            return y == 0 ? Value() : Value::ofFloat(x / y);
        }
    }
    case kCall:
        switch (n.op) {
        case fnIf:
            // Only the chosen branch is evaluated.
            return truthy(eval(n.args[0])) ? eval(n.args[1]) : eval(n.args[2]);
        case fnStr:
            return Value::ofText(eval(n.args[0]).asString());
        case fnUpper:
            return Value::ofText(plat::upperCase(eval(n.args[0]).asString()));
        case fnLower:
            return Value::ofText(plat::lowerCase(eval(n.args[0]).asString()));
        case fnCopy: {
            const std::string s = eval(n.args[0]).asString();
            // Positions count from 1: COPY('ABCDE', 2, 3) takes substr(1, 3), which is "BCD". A
            // start below 1 becomes 1, a count below 0 becomes 0, and substr() cuts a count that
            // runs past the end.
            const long long start = std::max(1LL, std::llround(eval(n.args[1]).asFloat()));
            const long long count = std::max(0LL, std::llround(eval(n.args[2]).asFloat()));
            if (size_t(start) > s.size())
                return Value::ofText({});
            return Value::ofText(s.substr(start - 1, count));
        }
        case fnInt:
            // trunc cuts toward zero, so INT(-2.7) is -2 and FRAC(-2.7) is about -0.7; the two
            // parts add up to the number again.
            return Value::ofFloat(std::trunc(eval(n.args[0]).asFloat()));
        case fnFrac: {
            const double x = eval(n.args[0]).asFloat();
            return Value::ofFloat(x - std::trunc(x));
        }
        case fnFormatNumeric:
            return Value::ofText(plat::FormatFloat(eval(n.args[0]).asString(), eval(n.args[1]).asFloat()));
        case fnDate:
            return Value::ofDate(plat::Date());
        default:
            return Value::ofTime(plat::TimeOf(plat::Now()));
        }
    }
    return {};
}

} // namespace print
