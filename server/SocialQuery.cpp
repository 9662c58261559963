/*
 * Turns a query's text into field names and numeric user ids, or into a reason for refusal.
 * parse() checks the length and hands the text to Parser, which keeps one token in hand from
 * Tokens and moves on as each is accepted. The first failure records its reason and returns false,
 * which ends the chain of rules in run().
 */
#include "server/SocialQuery.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace quor::server {
namespace {
// The largest 18-digit number, 999999999999999999, is below the 64-bit limit of
// 9223372036854775807, so an id that passes this bound cannot overflow when converted.
constexpr std::size_t MaxIdDigits = 18;
// Must stay in lower case: the parser lowers a field before looking it up, and the comparison is
// exact.
constexpr std::array KnownFields = {std::string_view{"uid"}, std::string_view{"name"}, std::string_view{"username"},
    std::string_view{"profile_update_time"}, std::string_view{"birthday_date"}, std::string_view{"pic"},
    std::string_view{"pic_square"}, std::string_view{"hometown_location"}, std::string_view{"sex"},
    std::string_view{"locale"}};

// End is a token of its own, so that running out of text differs from a bad character, for which
// next() returns nothing.
enum class Kind { Word, Number, Mark, End };

struct Token {
    Kind kind = Kind::End;
    std::string text;
};

bool isWordStart(char c)
{
    // The cast matters: the character functions are undefined for negative values, which plain
    // char can hold for bytes above 127.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool isWordPart(char c)
{
    return isWordStart(c) || std::isdigit(static_cast<unsigned char>(c));
}

bool isDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

/// Reads the text one token at a time; a character outside the grammar's alphabet is an error.
class Tokens {
public:
    explicit Tokens(std::string_view text) : _text(text) { }

    std::optional<Token> next()
    {
        while (_at < _text.size() && std::isspace(static_cast<unsigned char>(_text[_at])))
            ++_at;
        if (_at == _text.size())
            return Token{Kind::End, ""};
        const char c = _text[_at];
        if (isWordStart(c))
            return run(Kind::Word, isWordPart);
        // A number stops at the first character that is no digit: 12ab becomes the number 12 and
        // the word ab, which the grammar then refuses.
        if (isDigit(c))
            return run(Kind::Number, isDigit);
        if (c == '\'' || c == '"')
            return quotedNumber(c);
        if (c == ',' || c == '(' || c == ')' || c == '=') {
            ++_at;
            return Token{Kind::Mark, std::string(1, c)};
        }
        return std::nullopt;
    }

private:
    // Always returns a token, with empty text when the first character does not belong.
    // quotedNumber relies on both.
    std::optional<Token> run(Kind kind, bool (*belongs)(char))
    {
        const std::size_t start = _at;
        while (_at < _text.size() && belongs(_text[_at]))
            ++_at;
        return Token{kind, std::string(_text.substr(start, _at - start))};
    }

    // The network takes an id written as a quoted text as well as bare.
    std::optional<Token> quotedNumber(char quote)
    {
        ++_at;
        auto number = run(Kind::Number, isDigit);
        // Refuses a text that ends early, a closing quote unlike the opening one, anything but
        // digits between them, and no digits at all. So '12' gives the number 12, while '', '1a'
        // and '12" are errors.
        if (_at >= _text.size() || _text[_at] != quote || number->text.empty())
            return std::nullopt;
        ++_at;
        return number;
    }

    std::string_view _text;
    std::size_t _at = 0;
};

/// The grammar, one rule a function; each answers false with _error set.
class Parser {
public:
    explicit Parser(std::string_view text) : _tokens(text) { }

    // Every rule expects _token to be the first token not yet consumed, which is why advance()
    // runs before the first keyword. "SELECT uid, name FROM user WHERE uid IN (1, 2)" ends with
    // the fields uid and name and the ids 1 and 2.
    SocialQuery::Parsed run()
    {
        SocialQuery::UserQuery query;
        if (!advance() || !keyword("select") || !fields(query) || !keyword("from") || !keyword("user")
            || !keyword("where") || !keyword("uid") || !condition(query))
            return {std::nullopt, _error};
        // Without this test a valid query followed by more words would be accepted and the rest
        // silently dropped.
        if (_token.kind != Kind::End)
            return {std::nullopt, "unexpected text after the condition: " + _token.text};
        return {std::move(query), ""};
    }

private:
    bool advance()
    {
        auto token = _tokens.next();
        if (!token)
            return fail("a character the query language does not have");
        _token = std::move(*token);
        return true;
    }

    bool fail(std::string reason)
    {
        _error = std::move(reason);
        return false;
    }

    bool keyword(std::string_view word)
    {
        // Keywords match in any letter case. At the end of the text the token is empty, so the
        // reason leaves out the "at" part.
        if (_token.kind != Kind::Word || lower(_token.text) != word)
            return fail("expected " + std::string(word) + (_token.text.empty() ? "" : " at " + _token.text));
        return advance();
    }

    bool mark(char c)
    {
        if (_token.kind != Kind::Mark || _token.text[0] != c)
            return fail(std::string("expected ") + c);
        return advance();
    }

    bool isMark(char c) const { return _token.kind == Kind::Mark && _token.text[0] == c; }

    // After a comma another field must follow, so a trailing comma is refused. A field asked for
    // twice is kept twice, unlike an id.
    bool fields(SocialQuery::UserQuery& query)
    {
        while (true) {
            const auto field = lower(_token.text);
            if (_token.kind != Kind::Word || !SocialQuery::fieldKnown(field))
                return fail("not a user field: " + _token.text);
            query.fields.push_back(field);
            if (!advance())
                return false;
            if (!isMark(','))
                return true;
            if (!advance())
                return false;
        }
    }

    bool condition(SocialQuery::UserQuery& query)
    {
        if (isMark('='))
            return advance() && id(query);
        if (!keyword("in") || !mark('('))
            return false;
        // No id at all is a player without friends, and finds nobody.
        if (isMark(')'))
            return advance();
        // After each id comes either the closing bracket or a comma and another id; "(1,)" fails
        // because id() then meets the bracket.
        while (true) {
            if (!id(query))
                return false;
            if (isMark(')'))
                return advance();
            if (!mark(','))
                return false;
        }
    }

    bool id(SocialQuery::UserQuery& query)
    {
        if (_token.kind != Kind::Number || _token.text.size() > MaxIdDigits)
            return fail("a user id is digits: " + _token.text);
        std::int64_t value = 0;
        std::from_chars(_token.text.data(), _token.text.data() + _token.text.size(), value);
        // Repeats are dropped before the count is checked, so MaxIds bounds distinct ids: the
        // 1001st is refused, while one id written many times counts once.
        if (std::find(query.ids.begin(), query.ids.end(), value) == query.ids.end())
            query.ids.push_back(value);
        if (query.ids.size() > SocialQuery::MaxIds)
            return fail("too many user ids");
        return advance();
    }

    Tokens _tokens;
    Token _token;
    std::string _error;
};
} // namespace

SocialQuery::Parsed SocialQuery::parse(std::string_view text)
{
    if (text.size() > MaxQueryBytes)
        return {std::nullopt, "query too long"};
    return Parser(text).run();
}

bool SocialQuery::fieldKnown(std::string_view field)
{
    return std::find(KnownFields.begin(), KnownFields.end(), field) != KnownFields.end();
}

} // namespace quor::server
