#include "services/m3u_entry_rules.h"

#include "models/lower_case.h"
#include "models/pattern_chars.h"

#include <algorithm>
#include <initializer_list>

namespace velmora {

namespace {

bool containsAny(QStringView text, std::initializer_list<QStringView> words)
{
    // Most characters start none of the words; a mask of the (ASCII) first letters skips them.
    quint64 firstLetters[2] = {};
    for (const QStringView word : words)
        firstLetters[word[0].unicode() / 64] |= quint64(1) << (word[0].unicode() % 64);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 128 || !(firstLetters[c / 64] >> (c % 64) & 1))
            continue;
        const QStringView rest = text.sliced(i);
        for (const QStringView word : words) {
            // Inline comparison: these words are a few letters long.
            if (rest.size() >= word.size() && std::equal(word.begin(), word.end(), rest.begin()))
                return true;
        }
    }
    return false;
}

bool isDigit(QStringView text, qsizetype i)
{
    return i < text.size() && isPatternDigit(text[i]);
}

bool isLineTerminator(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029);
}

qsizetype skipSpaces(QStringView text, qsizetype i)
{
    while (i < text.size() && isPatternSpace(text[i]))
        ++i;
    return i;
}

// [Xx]word at i (first letter in either case, the rest as written).
bool wordAt(QStringView text, qsizetype i, QStringView word)
{
    return i < text.size() && text[i].toLower() == word[0] && text.sliced(i + 1).startsWith(word.sliced(1));
}

// [Ss]\d{2,3}
bool seasonMarkAt(QStringView text, qsizetype i)
{
    return wordAt(text, i, u"s") && isDigit(text, i + 1) && isDigit(text, i + 2);
}

// [Tt]emporada\s*\d+ and [Ss]eason\s*\d+
bool numberedWordAt(QStringView text, qsizetype i, QStringView word)
{
    return wordAt(text, i, word) && isDigit(text, skipSpaces(text, i + word.size()));
}

// [Ee]p[i]?[sódio]*\s*\d+
bool episodeMarkAt(QStringView text, qsizetype i)
{
    if (!wordAt(text, i, u"ep"))
        return false;
    qsizetype j = i + 2;
    while (j < text.size() && QStringView(u"sódio").contains(text[j]))
        ++j;
    return isDigit(text, skipSpaces(text, j));
}

// Removes "\s*<mark>.*$": from the white space before the first mark to the end, provided no line
// break follows the mark ("." does not cross one).
template<typename Mark>
QString cutAtMark(const QString &text, Mark markAt)
{
    qsizetype lastBreak = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLineTerminator(text[i]))
            lastBreak = i;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > lastBreak && markAt(QStringView(text), i)) {
            qsizetype start = i;
            while (start > 0 && isPatternSpace(text[start - 1]))
                --start;
            return text.left(start);
        }
    }
    return text;
}

} // namespace

QString m3uContentType(QStringView lowerName)
{
    if (containsAny(lowerName, {u"s01", u"s02", u"temporada", u"season", u"episódio", u"episode"}))
        return QStringLiteral("series");
    if (containsAny(lowerName, {u"bluray", u"dvdrip", u"1080p", u"720p", u"web-dl", u"hdtv"}))
        return QStringLiteral("movie");
    return QStringLiteral("live");
}

bool m3uNameLooksLikeMovie(QStringView lowerName)
{
    return containsAny(lowerName, {u"bluray", u"dvdrip", u"1080p", u"720p"});
}

bool m3uNameLooksLikeSeries(QStringView lowerName)
{
    return containsAny(lowerName, {u"s01", u"s02", u"temporada", u"season"});
}

QString m3uDerivedId(const QString &text)
{
    return lowerCased(text).replace(u' ', u'_');
}

QString m3uSeriesName(const QString &name)
{
    QString series = cutAtMark(name, seasonMarkAt);
    series = cutAtMark(series, [](QStringView text, qsizetype i) { return numberedWordAt(text, i, u"temporada"); });
    series = cutAtMark(series, [](QStringView text, qsizetype i) { return numberedWordAt(text, i, u"season"); });
    series = cutAtMark(series, episodeMarkAt);
    return series.trimmed();
}

} // namespace velmora
