/*
 * Turns QML source into a tree of objects with the text of their bindings, by a tokenizer and a
 * recursive-descent reader. tokenize drops spaces and comments but keeps line breaks, since a
 * line's end can end a script. OutlineReader then walks the tokens with one cursor, m_at; objects
 * go into the tree, while the assignments and aliases it notes gather in one flat list. A syntax
 * error is thrown as ParseError from whatever depth and becomes the outline's error text in
 * outlineQml. isFixedText uses the same tokenizer on a binding's text.
 */
#include "qml_outline.h"

#include <stdexcept>

namespace {

struct Token
{
    enum Kind
    {
        Name,
        String,
        Number,
        Punctuation,
        Newline,
        End
    };
    Kind kind = End;
    QString text;
    int line = 0;
};

bool startsName(QChar c)
{
    return c.isLetter() || c == u'_' || c == u'$';
}

// The end of the string literal opened at start (the index past its closing quote).
qsizetype stringEnd(const QString &source, qsizetype start, int &line)
{
    // Template literals may span lines, so breaks inside are added to line. Without a closing
    // quote the result lies past the end of the source; the caller's mid() clamps it and the loop
    // in tokenize stops.
    const QChar quote = source[start];
    qsizetype i = start + 1;
    for (; i < source.size() && source[i] != quote; ++i) {
        if (source[i] == u'\\')
            ++i;
        else if (source[i] == u'\n')
            ++line;
    }
    return i + 1;
}

std::vector<Token> tokenize(const QString &source)
{
    std::vector<Token> tokens;
    int line = 1;
    qsizetype i = 0;
    const auto add = [&](Token::Kind kind, qsizetype end) {
        tokens.push_back({kind, source.mid(i, end - i), line});
        i = end;
    };
    while (i < source.size()) {
        const QChar c = source[i];
        const QChar next = i + 1 < source.size() ? source[i + 1] : QChar();
        if (c == u'\n') {
            add(Token::Newline, i + 1);
            ++line;
        } else if (c.isSpace()) {
            ++i;
        } else if (c == u'/' && next == u'/') {
            // The line break itself is left to become a Newline token, so a comment does not join
            // two lines.
            i = source.indexOf(u'\n', i);
            if (i < 0)
                i = source.size();
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = source.indexOf(QStringLiteral("*/"), i);
            const qsizetype stop = end < 0 ? source.size() : end + 2;
            line += int(source.mid(i, stop - i).count(u'\n'));
            i = stop;
        } else if (c == u'"' || c == u'\'' || c == u'`') {
            // stringEnd moves line on, so the starting line is kept first; add() would record the
            // last one.
            const int startLine = line;
            const qsizetype end = stringEnd(source, i, line);
            tokens.push_back({Token::String, source.mid(i, end - i), startLine});
            i = end;
        } else if (startsName(c) || c.isDigit()) {
            // A dot belongs to a number but splits a name: "1.5" is one token, "font.bold" three.
            qsizetype end = i + 1;
            while (end < source.size() &&
                   (startsName(source[end]) || source[end].isDigit() || (c.isDigit() && source[end] == u'.')))
                ++end;
            add(c.isDigit() ? Token::Number : Token::Name, end);
        } else {
            add(Token::Punctuation, i + 1);
        }
    }
    // The closing End token lets peek() answer at any distance and gives isFixedText its end to
    // cut off.
    tokens.push_back({Token::End, {}, line});
    return tokens;
}

bool isWord(const Token &token)
{
    return token.kind == Token::Name || token.kind == Token::Number || token.kind == Token::String;
}

bool isPunctuation(const Token &token, const char *characters)
{
    return token.kind == Token::Punctuation && QByteArray(characters).contains(token.text.at(0).toLatin1());
}

struct ParseError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Reads the object tree from the tokens of one document.
class OutlineReader
{
public:
    explicit OutlineReader(std::vector<Token> tokens) : m_tokens(std::move(tokens)) {}

    QmlOutline read()
    {
        QmlOutline outline;
        skipHeader();
        outline.root = readObject();
        skipNewlines();
        if (peek().kind != Token::End)
            fail("text after the root object");
        outline.feeds = std::move(m_feeds);
        return outline;
    }

private:
    [[noreturn]] void fail(const QString &what) const
    {
        throw ParseError(
            QStringLiteral("line %1: %2 (at \"%3\")").arg(peek().line).arg(what, peek().text).toStdString());
    }

    const Token &peek(size_t ahead = 0) const
    {
        // Looking past the end yields the End token, so lookahead needs no bounds check.
        return m_tokens[std::min(m_at + ahead, m_tokens.size() - 1)];
    }
    // Compares the text alone; a string token keeps its quotes, so a string holding a brace is not
    // taken for one.
    bool at(const char *text, size_t ahead = 0) const { return peek(ahead).text == QLatin1String(text); }
    Token take()
    {
        // The loops that take tokens until some bracket or word rely on this to stop at a
        // truncated document.
        if (peek().kind == Token::End)
            fail("unexpected end");
        return m_tokens[m_at++];
    }
    void expect(const char *text)
    {
        if (!at(text))
            fail(QStringLiteral("expected \"%1\"").arg(QLatin1String(text)));
        ++m_at;
    }
    void skipNewlines()
    {
        while (peek().kind == Token::Newline || at(";"))
            ++m_at;
    }
    void skipLine()
    {
        while (peek().kind != Token::Newline && peek().kind != Token::End)
            ++m_at;
    }

    void skipHeader()
    {
        for (skipNewlines(); at("import") || at("pragma"); skipNewlines())
            skipLine();
    }

    // How many tokens a dotted name starting here takes, or 0.
    size_t dottedNameLength(size_t ahead = 0) const
    {
        if (peek(ahead).kind != Token::Name)
            return 0;
        size_t length = 1;
        while (at(".", ahead + length) && peek(ahead + length + 1).kind == Token::Name)
            length += 2;
        return length;
    }
    QString takeDottedName()
    {
        const size_t length = dottedNameLength();
        if (length == 0)
            fail("expected a name");
        QString name;
        for (size_t i = 0; i < length; ++i)
            name += take().text;
        return name;
    }
    // A type name (its last part capitalised) followed by "{".
    bool atObject() const
    {
        // For "T.Label {" the length is 3, so the last part is the token at offset 2 and the brace
        // is at offset 3. "font {" fails on its lower-case name and is read as a group.
        const size_t length = dottedNameLength();
        return length > 0 && peek(length - 1).text.at(0).isUpper() && at("{", length);
    }

    QmlObject readObject()
    {
        QmlObject object;
        object.line = peek().line;
        object.type = takeDottedName();
        expect("{");
        readBody(object, {});
        return object;
    }

    void readBody(QmlObject &object, const QString &prefix)
    {
        // At the end of the source readMember fails for want of a name, so an unclosed body is an
        // error and not an endless loop.
        for (skipNewlines(); !at("}"); skipNewlines())
            readMember(object, prefix);
        expect("}");
    }

    void readMember(QmlObject &object, const QString &prefix)
    {
        // Keywords are Name tokens as well, so they are tested before the general cases that would
        // read them as type or property names.
        if (at("function")) {
            // Parameters are skipped as a bracketed whole, so a "{" in a default value is not
            // mistaken for the body.
            while (!at("{"))
                at("(") ? skipBracketed() : void(take());
            skipBracketed();
        } else if (at("signal")) {
            take();
            readScript();
        } else if (at("enum")) {
            while (!at("{"))
                take();
            skipBracketed();
        } else if (at("component")) {
            take();
            take();
            expect(":");
            object.children.push_back(readObject());
        } else if (at("readonly") || at("required") || at("default") || at("property")) {
            readPropertyDeclaration(object);
        } else if (atObject()) {
            object.children.push_back(readObject());
        } else if (peek().kind == Token::Name && at("on", dottedNameLength())) {
            // "Behavior on opacity { ... }"
            QmlObject child;
            child.line = peek().line;
            child.type = takeDottedName();
            take();
            takeDottedName();
            expect("{");
            readBody(child, {});
            object.children.push_back(std::move(child));
        } else {
            // "font { bold: true }" comes back here through readBody with the prefix "font." and
            // ends as the binding "font.bold" of the same object.
            const QString name = prefix + takeDottedName();
            if (at("{")) {
                take();
                readBody(object, name + QLatin1Char('.'));
                return;
            }
            expect(":");
            object.bindings.insert(name, readValue(object));
            if (name == u"id")
                object.id = object.bindings.value(name);
        }
    }

    void readPropertyDeclaration(QmlObject &object)
    {
        while (!at("property"))
            take();
        take();
        const QString type = take().text;
        if (at("<")) {
            while (!at(">"))
                take();
            take();
        }
        const QString name = take().text;
        if (!at(":"))
            return;
        take();
        const QString value = readValue(object);
        if (type != u"alias") {
            object.bindings.insert(name, value);
            return;
        }
        // An alias makes no binding. "label.text" gives the feed {label, text}; an alias to a bare
        // id has no dot and records nothing.
        const qsizetype dot = value.lastIndexOf(u'.');
        if (dot > 0)
            m_feeds.push_back({value.left(dot), value.mid(dot + 1)});
    }

    // The value after "name:": an object, a list of objects or a script.
    QString readValue(QmlObject &object)
    {
        if (atObject()) {
            object.children.push_back(readObject());
            return QStringLiteral("<object>");
        }
        if (at("[")) {
            // atObject() looks only from the cursor, so the cursor is moved past the bracket and
            // line breaks and then put back. "[Item { }]" is a list of objects, "[1, 2]" a script.
            size_t ahead = 1;
            while (peek(ahead).kind == Token::Newline)
                ++ahead;
            const size_t before = m_at;
            m_at += ahead;
            const bool objects = atObject();
            m_at = before;
            if (objects) {
                readObjectList(object);
                return QStringLiteral("<object>");
            }
        }
        return readScript();
    }

    void readObjectList(QmlObject &object)
    {
        expect("[");
        for (skipNewlines(); !at("]"); skipNewlines()) {
            if (at(","))
                take();
            else
                object.children.push_back(readObject());
        }
        expect("]");
    }

    // Whether the statement goes on past the line break here: the line ends on an operator or the
    // next line starts with one.
    bool continuesAfterNewline(const Token &last) const
    {
        size_t ahead = 0;
        while (peek(ahead).kind == Token::Newline)
            ++ahead;
        return isPunctuation(last, "+-*/%?:|&=!<>,.(") || isPunctuation(peek(ahead), "?:.+-*/%|&=<>");
    }

    // One script statement or expression, up to the end of its line (or the "}" of the object).
    QString readScript()
    {
        std::vector<Token> script;
        int depth = 0;
        for (;;) {
            const Token &next = peek();
            if (next.kind == Token::End)
                break;
            // The ending character is not taken: readBody needs the "}" and skipNewlines passes
            // the ";".
            if (depth == 0 && (at(";") || at("}") || at("]")))
                break;
            // Inside brackets a line break does not end the script, so a handler's whole block is
            // one value; the breaks are left out of the text.
            if (depth == 0 && next.kind == Token::Newline) {
                if (script.empty() || !continuesAfterNewline(script.back()))
                    break;
                take();
                continue;
            }
            if (isPunctuation(next, "([{"))
                ++depth;
            else if (isPunctuation(next, ")]}"))
                --depth;
            if (next.kind != Token::Newline)
                script.push_back(next);
            take();
        }
        noteAssignments(script);
        QString text;
        for (size_t i = 0; i < script.size(); ++i) {
            // Spaces were lost in tokenizing; one is put back just between words, so "typeof x"
            // stays two words while "a ? b : c" reads "a?b:c".
            if (i > 0 && isWord(script[i - 1]) && isWord(script[i]))
                text += QLatin1Char(' ');
            text += script[i].text;
        }
        return text;
    }

    // "label.text = ..." in a script sets a property of the object with id "label".
    void noteAssignments(const std::vector<Token> &script)
    {
        for (size_t i = 0; i + 4 < script.size(); ++i) {
            // Only a plain id.property target counts: "a.b.c = 1" gives nothing, as b follows a
            // dot and a.b is not followed by "=". The fifth token tells "=" from "==", which
            // arrives as two tokens.
            const bool chainStart = i == 0 || script[i - 1].text != u".";
            if (chainStart && script[i].kind == Token::Name && script[i + 1].text == u"." &&
                script[i + 2].kind == Token::Name && script[i + 3].text == u"=" && script[i + 4].text != u"=")
                m_feeds.push_back({script[i].text, script[i + 2].text});
        }
    }

    // Skips from an opening bracket to its match; a function body among them may set properties.
    void skipBracketed()
    {
        // Must be called on an opening bracket, which raises depth to 1; the loop tests depth at
        // its end for that reason. The three bracket kinds share one depth.
        std::vector<Token> skipped;
        int depth = 0;
        do {
            if (isPunctuation(peek(), "([{"))
                ++depth;
            else if (isPunctuation(peek(), ")]}"))
                --depth;
            skipped.push_back(take());
        } while (depth > 0);
        noteAssignments(skipped);
    }

    std::vector<Token> m_tokens;
    size_t m_at = 0;
    std::vector<QmlFeed> m_feeds;
};

} // namespace

QmlOutline outlineQml(const QString &source)
{
    try {
        return OutlineReader(tokenize(source)).read();
    } catch (const ParseError &error) {
        QmlOutline failed;
        failed.error = QString::fromStdString(error.what());
        return failed;
    }
}

namespace {

using Tokens = std::vector<Token>::const_iterator;

// A string literal, or a condition choosing between fixed texts ("a ? \"x\" : \"y\"").
bool isFixed(Tokens begin, Tokens end)
{
    if (end - begin == 1)
        return begin->kind == Token::String;
    // Splits at the first "?" outside brackets and its matching ":". For a ? b ? "x" : "y" : "z"
    // choices goes 1, 2, 1, 0, so the split is at the second colon, and both sides are then
    // checked the same way. The condition itself is not looked at.
    int depth = 0;
    int choices = 0;
    Tokens question = end;
    for (Tokens it = begin; it != end; ++it) {
        if (isPunctuation(*it, "([{"))
            ++depth;
        else if (isPunctuation(*it, ")]}"))
            --depth;
        else if (depth > 0 || it->kind != Token::Punctuation)
            continue;
        else if (it->text == u"?" && choices++ == 0)
            question = it;
        else if (it->text == u":" && question != end && --choices == 0)
            return isFixed(question + 1, it) && isFixed(it + 1, end);
    }
    // Nothing to split: a name, a call, a concatenation, a literal in parentheses or an empty
    // value is not fixed.
    return false;
}

} // namespace

bool isFixedText(const QString &value)
{
    const std::vector<Token> tokens = tokenize(value);
    return isFixed(tokens.begin(), tokens.end() - 1);
}
