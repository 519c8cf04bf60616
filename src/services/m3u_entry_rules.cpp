#include "services/m3u_entry_rules.h"

#include "models/lower_case.h"
#include "models/pattern_chars.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

namespace velmora {

namespace {

// A few ASCII-led words looked up in a text: for each character only the words that start with it
// are compared, and most characters start none.
template<size_t N>
class WordSet
{
public:
    consteval explicit WordSet(const std::array<std::u16string_view, N> &words) : m_words(words)
    {
        static_assert(N <= 8, "one byte of word bits per first letter");
        for (size_t i = 0; i < N; ++i)
            m_wordsByFirst[words[i][0]] |= std::uint8_t(1u << i);
    }

    [[nodiscard]] bool foundIn(QStringView text) const
    {
        const char16_t *chars = text.utf16();
        const size_t size = size_t(text.size());
        for (size_t at = 0; at < size; ++at) {
            const char16_t c = chars[at];
            if (c >= 128 || !m_wordsByFirst[c])
                continue;
            const std::u16string_view rest(chars + at, size - at);
            for (unsigned bits = m_wordsByFirst[c]; bits; bits &= bits - 1) {
                if (rest.starts_with(m_words[size_t(std::countr_zero(bits))]))
                    return true;
            }
        }
        return false;
    }

private:
    std::array<std::u16string_view, N> m_words;
    std::array<std::uint8_t, 128> m_wordsByFirst{};
};

constexpr WordSet<6> seriesWords{{u"s01", u"s02", u"temporada", u"season", u"episódio", u"episode"}};
constexpr WordSet<6> movieWords{{u"bluray", u"dvdrip", u"1080p", u"720p", u"web-dl", u"hdtv"}};
constexpr WordSet<4> listedMovieWords{{u"bluray", u"dvdrip", u"1080p", u"720p"}};
constexpr WordSet<4> listedSeriesWords{{u"s01", u"s02", u"temporada", u"season"}};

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
    if (seriesWords.foundIn(lowerName))
        return QStringLiteral("series");
    if (movieWords.foundIn(lowerName))
        return QStringLiteral("movie");
    return QStringLiteral("live");
}

bool m3uNameLooksLikeMovie(QStringView lowerName)
{
    return listedMovieWords.foundIn(lowerName);
}

bool m3uNameLooksLikeSeries(QStringView lowerName)
{
    return listedSeriesWords.foundIn(lowerName);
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
