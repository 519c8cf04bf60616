#include "services/m3u_entry_rules.h"

#include "models/lower_case.h"
#include "models/pattern_chars.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace velmora {

namespace {

// The type words of entry names, found in one pass: for each character only the words that start
// with it are compared, and most characters start none. Char is char16_t for QString names and
// char for UTF-8 ones.
template<typename Char>
class TypeWords
{
public:
    enum : std::uint16_t {
        SeriesMarks = 0x000F,   // s01 s02 temporada season
        EpisodeMarks = 0x0030,  // episódio episode
        MovieMarks = 0x03C0,    // bluray dvdrip 1080p 720p
        ReleaseMarks = 0x0C00,  // web-dl hdtv
    };

    using Text = std::basic_string_view<Char>;

    consteval explicit TypeWords(const std::array<Text, 12> &words) : m_words(words)
    {
        for (size_t i = 0; i < m_words.size(); ++i) {
            m_wordsByFirst[size_t(m_words[i][0])] |= std::uint16_t(1u << i);
            m_wordsBySecond[size_t(m_words[i][1])] |= std::uint16_t(1u << i);
        }
    }

    // The bits of the words that occur in the text.
    [[nodiscard]] std::uint16_t foundIn(Text text) const
    {
        const Char *chars = text.data();
        const size_t size = text.size();
        std::uint16_t found = 0;
        // Every word has two letters at least, both ASCII: the pair at a position rules out nearly
        // every word before any is compared.
        for (size_t at = 0; at + 1 < size; ++at) {
            const unsigned candidates = wordsWith(m_wordsByFirst, chars[at]) & wordsWith(m_wordsBySecond, chars[at + 1]) & ~found;
            if (candidates == 0)
                continue;
            const Text rest(chars + at, size - at);
            for (unsigned bits = candidates; bits; bits &= bits - 1) {
                if (rest.starts_with(m_words[size_t(std::countr_zero(bits))]))
                    found |= std::uint16_t(bits & -bits);
            }
        }
        return found;
    }

private:
    using LetterTable = std::array<std::uint16_t, 256>;  // words by a letter; none past ASCII

    // A table as wide as a byte, so UTF-8 text needs no range check per byte.
    [[nodiscard]] static unsigned wordsWith(const LetterTable &table, Char c)
    {
        const auto code = static_cast<std::make_unsigned_t<Char>>(c);
        return code < table.size() ? table[code] : 0;
    }

    std::array<Text, 12> m_words;
    LetterTable m_wordsByFirst{};
    LetterTable m_wordsBySecond{};
};

// The same words in both encodings, in the order of the bits above.
constexpr TypeWords<char16_t> typeWords({u"s01", u"s02", u"temporada", u"season", u"episódio", u"episode", u"bluray",
                                         u"dvdrip", u"1080p", u"720p", u"web-dl", u"hdtv"});
constexpr TypeWords<char> utf8TypeWords({"s01", "s02", "temporada", "season", "epis\xC3\xB3" "dio", "episode", "bluray",
                                         "dvdrip", "1080p", "720p", "web-dl", "hdtv"});


std::u16string_view charsOf(QStringView text)
{
    return {text.utf16(), size_t(text.size())};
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

std::string_view m3uContentType(std::string_view lowerName)
{
    using Words = TypeWords<char>;
    const std::uint16_t found = utf8TypeWords.foundIn(lowerName);
    if (found & (Words::SeriesMarks | Words::EpisodeMarks))
        return "series";
    if (found & (Words::MovieMarks | Words::ReleaseMarks))
        return "movie";
    return "live";
}

bool m3uNameLooksLikeMovie(QStringView lowerName)
{
    return typeWords.foundIn(charsOf(lowerName)) & TypeWords<char16_t>::MovieMarks;
}

bool m3uNameLooksLikeSeries(QStringView lowerName)
{
    return typeWords.foundIn(charsOf(lowerName)) & TypeWords<char16_t>::SeriesMarks;
}

bool m3uIdLooksLikeMovie(std::string_view id)
{
    return utf8TypeWords.foundIn(id) & TypeWords<char>::MovieMarks;
}

bool m3uIdLooksLikeSeries(std::string_view id)
{
    return utf8TypeWords.foundIn(id) & TypeWords<char>::SeriesMarks;
}

QString m3uDerivedId(const QString &text)
{
    return underscoredLowerCase(text);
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
