/*
 * Feeds small hand-written XMLTV documents through XmltvReader into a FullGuide::Builder and
 * checks the finished guide, then checks the gzip inflater by itself. Data goes one way: text in
 * pieces to the reader, records to the builder, and from its finish() a FullGuide that is only
 * queried. The reader has to be finished before the builder. The Field values tie together the
 * function that writes a long text, the one that reads it back and the table of length limits.
 * Tests share only constants, so each builds its own guide and they can run in any order.
 */
#include "core/failure.h"
#include "models/full_guide.h"
#include "services/gzip_inflater.h"
#include "services/xmltv_reader.h"
#include "services/xmltv_time.h"

#include "gzipped.h"

#include <QtTest>

using namespace velmora;

namespace {

// 2024-05-01 20:00:00 UTC
constexpr std::int64_t mayFirst20h = 1714593600;

// A piece of 0 feeds the whole document in one call; any other value is the number of bytes in
// each feed. With keepEndedAfter left at 0 the cut-off is the epoch itself, so the 2024 programmes
// used here are not dropped for age.
FullGuide readWhole(std::string_view document, size_t piece = 0, std::int64_t keepEndedAfter = 0)
{
    FullGuide::Builder builder(keepEndedAfter);
    XmltvReader reader(builder);
    if (piece == 0)
        piece = std::max<size_t>(document.size(), 1);
    // substr() shortens the last piece by itself, so the document length need not be a multiple of
    // the piece: 10 bytes in pieces of 4 arrive as 4, 4 and 2. An empty document feeds nothing.
    for (size_t at = 0; at < document.size(); at += piece)
        reader.feed(document.substr(at, piece));
    // The reader finishes first, so that whatever it still holds at the end of the text is settled
    // before the builder closes the guide.
    reader.finish();
    return builder.finish();
}

// Gives the titles in the order the guide stores them, so comparing the list checks order,
// duplicates and dropped programmes at once. The lookup is by id alone, as the name is left empty.
QStringList titlesOf(const FullGuide &guide, std::string_view channelId)
{
    QStringList titles;
    const qsizetype channel = guide.findChannel(channelId, {});
    // An unknown channel gives the same empty list as a channel without programmes; a test that
    // must tell them apart has to call findChannel itself.
    if (channel < 0)
        return titles;
    for (const FullGuide::Programme &record : guide.programmesOf(channel))
        titles.append(guide.programme(record).title);
    return titles;
}

// All four arguments are plain text views, so the compiler will not notice a swap: the channel
// comes first, then start, stop and title.
std::string programme(std::string_view channel, std::string_view start, std::string_view stop, std::string_view title)
{
    // The values are pasted in unchecked and unescaped. That lets callers pass a broken date on
    // purpose, but a title with & or < must already be written as XML.
    return "<programme start=\"" + std::string(start) + "\" stop=\"" + std::string(stop) + "\" channel=\""
        + std::string(channel) + "\"><title lang=\"pt\">" + std::string(title) + "</title></programme>\n";
}

// A guide of every form the reader meets (written without a raw string, which moc misreads).
const std::string sampleGuide =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n"
    "<!-- a comment with <programme> inside must not count -->\n"
    "<tv generator-info-name=\"teste\">\n"
    "  <channel id=\"globo.br\"><display-name lang=\"pt\">TV Globo</display-name><display-name>Globo HD</display-name>\n"
    "    <icon src=\"http://x/globo.png\"/></channel>\n"
    "  <channel id='sbt.br'><display-name>SBT</display-name></channel>\n"
    "  <programme start=\"20240501200000 +0000\" stop=\"20240501210000 +0000\" channel=\"globo.br\">\n"
    "    <title lang=\"pt\">Jornal &amp; Notícias &#233; &#xE9;</title>\n"
    "    <title lang=\"en\">News</title>\n"
    "    <sub-title>Edição &lt;noite&gt;</sub-title>\n"
    "    <desc lang=\"pt\">  O resumo do dia.  </desc>\n"
    "    <credits><director>Alguém</director></credits>\n"
    "    <category lang=\"pt\">Notícias</category>\n"
    "    <category lang=\"en\">News</category>\n"
    "    <episode-num system=\"xmltv_ns\">1.4.0/1</episode-num>\n"
    "  </programme>\n"
    "  <programme start=\"20240501180000 -0300\" stop=\"20240501190000 -0300\" channel=\"globo.br\">\n"
    "    <title><![CDATA[Filme <Especial> & mais]]></title>\n"
    "    <episode-num system=\"xmltv_ns\">2.9.</episode-num>\n"
    "    <episode-num system=\"onscreen\">S03E10</episode-num>\n"
    "  </programme>\n"
    "  <programme start=\"20240501200000 +0000\" stop=\"20240501203000 +0000\" channel=\"sbt.br\">\n"
    "    <title>Programa &bogus; livre</title>\n"
    "  </programme>\n"
    "</tv>\n";

// The texts a guide keeps, each of which a provider may send at any length.
enum class Field { ChannelId, DisplayName, Title, SubTitle, Description, Category, Episode };

// A guide of one channel and one programme whose `field` is `text`; the other texts are short.
std::string guideWithLong(Field field, const std::string &text)
{
    const auto either = [&](Field which, const char *shortText) {
        return field == which ? text : std::string(shortText);
    };
    // The id is made once and used in both places, so a long id is equally long in the channel
    // element and in the programme that refers to it.
    const std::string id = either(Field::ChannelId, "c");
    return "<tv><channel id=\"" + id + "\"><display-name>" + either(Field::DisplayName, "Canal")
        + "</display-name></channel>\n<programme start=\"20240501200000\" stop=\"20240501210000\" channel=\"" + id
        + "\"><title>" + either(Field::Title, "T") + "</title><sub-title>" + either(Field::SubTitle, "S")
        + "</sub-title><desc>" + either(Field::Description, "D") + "</desc><category>" + either(Field::Category, "C")
        + "</category><episode-num system=\"onscreen\">" + either(Field::Episode, "E")
        + "</episode-num></programme></tv>";
}

// Reads back the field that guideWithLong filled. It looks only at channel 0 and that channel's
// first programme, so it suits a guide with one of each.
QString storedText(const FullGuide &guide, Field field)
{
    // The size is passed along because a string_view need not end in a null byte.
    const auto utf8 = [](std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); };
    if (field == Field::ChannelId)
        return utf8(guide.channelId(0));
    if (field == Field::DisplayName)
        return utf8(guide.channelNames(0));
    const GuideProgramme shown = guide.programme(guide.programmesOf(0)[0]);
    // The order must follow Field from Title onwards, since the enum value is the index: Title is
    // 2 and gives 0, Episode is 6 and gives 4. A new Field value in between needs its text at the
    // same place here.
    const QString texts[] = {shown.title, shown.subTitle, shown.description, shown.category, shown.episode};
    return texts[int(field) - int(Field::Title)];
}

} // namespace

// The full programme guide: XMLTV read as it arrives into compact per-channel storage.
class TestXmltvReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The first rows write one instant in several ways, so they all expect the same number. An
    // offset is subtracted from the written time: 17:00 -0300 is 20:00 UTC, and 01:30 +0530 on the
    // 2nd is 20:00 UTC on the 1st.
    void times_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("seconds");  // -1: not a time
        QTest::newRow("utc") << "20240501200000 +0000" << qint64(mayFirst20h);
        QTest::newRow("behind utc") << "20240501170000 -0300" << qint64(mayFirst20h);
        QTest::newRow("ahead, half hour") << "20240502013000 +0530" << qint64(mayFirst20h);
        QTest::newRow("no space before offset") << "20240501170000-0300" << qint64(mayFirst20h);
        QTest::newRow("no offset is utc") << "20240501200000" << qint64(mayFirst20h);
        QTest::newRow("no seconds") << "202405012000 +0000" << qint64(mayFirst20h);
        // Missing hours count as midnight, which is 20 hours before the reference time.
        QTest::newRow("date only") << "20240501" << qint64(mayFirst20h - 20 * 3600);
        QTest::newRow("leap day") << "20240229000000 +0000" << qint64(1709164800);
        // 23:00 on 31 December at one hour behind UTC is midnight on 1 January 2024, so the offset
        // has to carry through day, month and year.
        QTest::newRow("offset crosses the year") << "20231231230000 -0100" << qint64(1704067200);
        QTest::newRow("month 13") << "20241301000000 +0000" << qint64(-1);
        QTest::newRow("dashed date") << "2024-13-45" << qint64(-1);
        // 2024 is a leap year, so 29 February is accepted above while the 30th is still refused.
        // The day is checked against the real length of the month, not just against 31.
        QTest::newRow("february 30") << "20240230000000 +0000" << qint64(-1);
        QTest::newRow("hour 25") << "20240501250000 +0000" << qint64(-1);
        QTest::newRow("offset hour 25") << "20240501200000 +2500" << qint64(-1);
        QTest::newRow("words after") << "20240501200000 +0000 ontem" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
    }

    void times()
    {
        QFETCH(QString, text);
        QFETCH(qint64, seconds);
        const QByteArray bytes = text.toUtf8();
        // The view is built from pointer and size, so an empty text arrives as a view of length 0.
        // A refused time is an empty optional, which value_or turns into the -1 of the table.
        const auto read = xmltvTime({bytes.constData(), size_t(bytes.size())});
        QCOMPARE(read.value_or(-1), seconds);
    }

    // Goes through one document that mixes the forms, so a failure here can come from entities,
    // CDATA, time offsets or the choice between repeated elements.
    void readsProgrammesAndChannels()
    {
        const FullGuide guide = readWhole(sampleGuide);
        QCOMPARE(guide.channelCount(), 2);
        QCOMPARE(guide.programmeCount(), 3);
        const qsizetype globo = guide.findChannel("globo.br", {});
        QVERIFY(globo >= 0);
        const auto programmes = guide.programmesOf(globo);
        QCOMPARE(programmes.size(), size_t(2));
        // In time order, whatever the order of the document: 18:00 -03:00 is 21:00 UTC.
        const GuideProgramme first = guide.programme(programmes[0]);
        QCOMPARE(first.start, mayFirst20h);
        QCOMPARE(first.stop, mayFirst20h + 3600);
        // The English title that follows in the document is ignored, as is the second category:
        // the first of each is kept. Both numeric forms, &#233; and &#xE9;, give the same é.
        QCOMPARE(first.title, QStringLiteral("Jornal & Notícias é é"));
        QCOMPARE(first.subTitle, QStringLiteral("Edição <noite>"));
        QCOMPARE(first.description, QStringLiteral("O resumo do dia."));
        QCOMPARE(first.category, QStringLiteral("Notícias"));
        // xmltv_ns counts from zero, so 1.4.0/1 is season 1 + 1 = 2 and episode 4 + 1 = 5; the
        // part after the second dot is not shown.
        QCOMPARE(first.episode, QStringLiteral("T2 E5"));
        const GuideProgramme second = guide.programme(programmes[1]);
        QCOMPARE(second.start, mayFirst20h + 3600);
        QCOMPARE(second.title, QStringLiteral("Filme <Especial> & mais"));
        QCOMPARE(second.episode, QStringLiteral("S03E10"));  // the on-screen form wins
        QVERIFY(second.description.isEmpty());
        // An entity no one declared stays as written.
        QCOMPARE(titlesOf(guide, "sbt.br"), QStringList{QStringLiteral("Programa &bogus; livre")});
    }

    // The id is tried first and the name only when no id matches. Both ignore case, and an empty
    // id simply matches nothing.
    void findsChannelsByIdThenByName_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("found");  // the guide channel's id; empty: none
        QTest::newRow("id") << "globo.br" << "" << "globo.br";
        QTest::newRow("id in other case") << "GLOBO.BR" << "" << "globo.br";
        // Id and name point to different channels here, which is the one case that shows which of
        // them takes precedence.
        QTest::newRow("id wins over name") << "sbt.br" << "TV Globo" << "sbt.br";
        QTest::newRow("unknown id, name") << "outro.br" << "tv globo" << "globo.br";
        QTest::newRow("second display name") << "" << "GLOBO HD" << "globo.br";
        QTest::newRow("name in other case") << "" << "sbt" << "sbt.br";
        QTest::newRow("neither") << "outro.br" << "Outro" << "";
    }

    void findsChannelsByIdThenByName()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, found);
        const FullGuide guide = readWhole(sampleGuide);
        const QByteArray idBytes = id.toUtf8(), nameBytes = name.toUtf8();
        const qsizetype channel = guide.findChannel(idBytes.toStdString(), nameBytes.toStdString());
        // The index is turned back into an id so the table need not know the channels' positions.
        // No match gives a null QString, which compares equal to the empty text in the table.
        QCOMPARE(channel < 0 ? QString() : QString::fromUtf8(guide.channelId(channel)), found);
    }

    // Every text is cut at the length of its kind, before a character rather than through it: an
    // "a" and then two-byte characters puts the cut inside one.
    void longTextsAreCut_data()
    {
        // The limits are in bytes of UTF-8, not characters. Each is even while the test text has
        // an odd length after every whole character, so the limit always falls inside a two-byte
        // character.
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("longest");
        QTest::newRow("channel id") << int(Field::ChannelId) << 256;
        QTest::newRow("display name") << int(Field::DisplayName) << 256;
        QTest::newRow("title") << int(Field::Title) << 1024;
        QTest::newRow("sub-title") << int(Field::SubTitle) << 256;
        QTest::newRow("description") << int(Field::Description) << 4096;
        QTest::newRow("category") << int(Field::Category) << 256;
        QTest::newRow("episode") << int(Field::Episode) << 256;
    }

    // Stores a text far over the limit in one field and expects the longest run of whole
    // characters that fits. For a limit of 256 that is the "a" and 127 two-byte characters, 255
    // bytes, since one more would need 257.
    void longTextsAreCut()
    {
        QFETCH(int, field);
        QFETCH(int, longest);
        // Grows to just over four times the limit: 1025 bytes for a limit of 256.
        std::string text = "a";
        while (text.size() < size_t(longest) * 4)
            text += "é";
        const FullGuide guide = readWhole(guideWithLong(Field(field), text));
        QCOMPARE(guide.channelCount(), 1);
        QCOMPARE(guide.programmesOf(0).size(), size_t(1));  // a cut id still names the programme's channel
        const QByteArray stored = storedText(guide, Field(field)).toUtf8();
        QCOMPARE(stored.size(), longest - 1);
        QCOMPARE(stored, QByteArray::fromStdString(text.substr(0, size_t(longest - 1))));
        // The channel is still found by the whole id or name it was sent with, in any case: lookups
        // cut alike.
        const std::string upper = QString::fromStdString(text).toUpper().toStdString();
        // The upper-case letters take as many bytes as the lower-case ones, so both forms are cut
        // at the same character. This also needs case to be ignored outside ASCII, as é has to
        // match É.
        if (Field(field) == Field::ChannelId)
            QCOMPARE(guide.findChannel(upper, {}), 0);
        if (Field(field) == Field::DisplayName)
            QCOMPARE(guide.findChannel({}, upper), 0);
    }

    // Bytes arrive in pieces of any size, split anywhere (inside a tag, an entity, a character).
    void piecesGiveTheSameGuide_data()
    {
        // One byte at a time splits every tag, entity and two-byte character; 7 is odd, so the
        // splits drift across the document instead of keeping to even positions.
        QTest::addColumn<int>("piece");
        for (const int piece : {1, 2, 7, 64, 1000})
            QTest::addRow("%d bytes", piece) << piece;
    }

    void piecesGiveTheSameGuide()
    {
        QFETCH(int, piece);
        const FullGuide whole = readWhole(sampleGuide);
        const FullGuide pieces = readWhole(sampleGuide, size_t(piece));
        QCOMPARE(pieces.programmeCount(), whole.programmeCount());
        QCOMPARE(titlesOf(pieces, "globo.br"), titlesOf(whole, "globo.br"));
        QCOMPARE(titlesOf(pieces, "sbt.br"), titlesOf(whole, "sbt.br"));
        // Comparing the whole text store covers what the titles leave out, such as descriptions,
        // categories and episodes, and also requires the texts to be stored in the same order.
        QCOMPARE(pieces.texts(), whole.texts());
    }

    // What cannot be read is skipped; everything around it is kept.
    void brokenElementsAreSkipped()
    {
        // No channel is declared anywhere in this document. The channel attribute of a programme
        // is enough for findChannel to know the id afterwards.
        std::string document = "<tv>\n";
        document += programme("a", "20240501200000 +0000", "20240501210000 +0000", "Bom 1");
        document += programme("a", "2024-13-45", "20240501210000 +0000", "Data ruim");
        document += programme("a", "20240501230000 +0000", "20240501220000 +0000", "Fim antes do começo");
        document += "<programme start=\"20240501210000 +0000\" stop=\"20240501220000 +0000\" channel=\"a\">"
                    "<title>Título sem fim</programme>\n";
        // The start tag never gets its closing bracket, so the reader has to give up on it and
        // pick up again at the next programme, Bom 2, without losing that one.
        document += "<programme start=\"20240501220000 +0000\" channel=\"a\" <title>Tag quebrada\n";
        document += programme("a", "20240501220000 +0000", "20240501230000 +0000", "Bom 2");
        document += "<programme start=\"20240501230000 +0000\" stop=\"20240502000000 +0000\" channel=\"a\"></programme>\n";
        document += programme("sem-canal.br", "20240501200000 +0000", "20240501210000 +0000", "Canal não declarado");
        document += programme("a", "20240502000000 +0000", "20240502010000 +0000", "Bom 3");
        // The text stops in the middle of the title, with no closing tag for title or programme.
        // Unlike the unclosed title above, this programme has no end, so it is not kept.
        document += "<programme start=\"20240502010000 +0000\" stop=\"20240502020000 +0000\" channel=\"a\"><title>Cortado";

        // Built here instead of through readWhole because the reader's counters are checked below,
        // and that helper does not hand its reader back.
        FullGuide::Builder builder;
        XmltvReader reader(builder);
        reader.feed(document);
        reader.finish();
        const FullGuide guide = builder.finish();
        // The unclosed title runs to the programme's end, which is still a whole programme.
        QCOMPARE(titlesOf(guide, "a"), (QStringList{"Bom 1", "Título sem fim", "Bom 2", "Bom 3"}));
        QCOMPARE(titlesOf(guide, "sem-canal.br"), QStringList{"Canal não declarado"});
        // The five read are the four titles of channel a and the one on the other channel. With
        // the five skipped they make up the ten programmes written above.
        QCOMPARE(reader.programmesRead(), 5);
        // Bad date, stop before start, the broken tag, no title, the one cut off at the end.
        QCOMPARE(reader.programmesSkipped(), 5);
    }

    // The two channels are interleaved and each starts with its later programme, so sorting has to
    // happen within each channel.
    void channelTimelinesAreOrdered()
    {
        std::string document = "<tv>";
        document += programme("b", "20240501210000", "20240501220000", "B2");
        document += programme("a", "20240501210000", "20240501220000", "A2");
        document += programme("b", "20240501200000", "20240501210000", "B1");
        document += programme("a", "20240501200000", "20240501210000", "A1");
        // Starts with A1 but stops half an hour earlier, so it counts as a duplicate by start time
        // alone. The one that came first in the document stays.
        document += programme("a", "20240501200000", "20240501203000", "A1 repetido");
        document += "<programme start=\"20240501220000\" channel=\"a\"><title>A3 sem fim</title></programme>";
        document += "<programme start=\"20240501230000\" channel=\"a\"><title>A4 sem fim</title></programme>";
        document += "</tv>";
        const FullGuide guide = readWhole(document);
        QCOMPARE(titlesOf(guide, "a"), (QStringList{"A1", "A2", "A3 sem fim", "A4 sem fim"}));
        QCOMPARE(titlesOf(guide, "b"), (QStringList{"B1", "B2"}));
        const auto a = guide.programmesOf(guide.findChannel("a", {}));
        // Without a stop a programme lasts until the next one, or an hour when it is the last.
        QCOMPARE(std::int64_t(a[2].stop), mayFirst20h + 3 * 3600);
        QCOMPARE(std::int64_t(a[3].stop), mayFirst20h + 4 * 3600);
    }

    // The cut-off is compared with the stop time, not the start, so a programme that is still on
    // the air stays however early it began.
    void oldProgrammesAreDropped()
    {
        std::string document = "<tv>";
        document += programme("a", "20240501180000", "20240501190000", "Antigo");
        // Stops exactly at the cut-off and is kept: only programmes that ended before it are
        // dropped.
        document += programme("a", "20240501190000", "20240501200000", "Acabou agora");
        document += programme("a", "20240501200000", "20240501210000", "No ar");
        document += "<programme start=\"20240501210000\" channel=\"a\"><title>Sem fim</title></programme>";
        document += "</tv>";
        const FullGuide guide = readWhole(document, 0, mayFirst20h);
        QCOMPARE(titlesOf(guide, "a"), (QStringList{"Acabou agora", "No ar", "Sem fim"}));
    }

    void latin1Documents()
    {
        // The literal is split after \xED because a hex escape takes in every hex digit that
        // follows, and the c of "cias" is one. The byte is í in ISO-8859-1 and has to come out as
        // UTF-8.
        const std::string document = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><tv>"
                                     "<programme start=\"20240501200000\" stop=\"20240501210000\" channel=\"a\">"
                                     "<title>Not\xED" "cias &amp; Esporte</title></programme></tv>";
        QCOMPARE(titlesOf(readWhole(document), "a"), QStringList{QStringLiteral("Notícias & Esporte")});
    }

    void storedPartsGiveTheSameGuide()
    {
        const FullGuide guide = readWhole(sampleGuide);
        // Only the three stored parts go in, so anything else that lookups need has to be rebuilt
        // from them. The search by a second display name below checks that.
        const FullGuide copy = FullGuide::fromParts(guide.channels(), guide.programmes(), guide.texts());
        QCOMPARE(titlesOf(copy, "globo.br"), titlesOf(guide, "globo.br"));
        QCOMPARE(copy.findChannel({}, "Globo HD"), guide.findChannel({}, "Globo HD"));
        // Parts that point past the texts are refused rather than read out of bounds.
        QVERIFY_THROWS_EXCEPTION(Failure, FullGuide::fromParts(guide.channels(), guide.programmes(),
                                                               guide.texts().substr(0, 10)));
    }

    // Fixes the record size, so adding a field or changing the order of fields in a way that
    // brings in padding fails here first.
    void programmesAreCompact()
    {
        // 28 bytes a programme besides its texts.
        QCOMPARE(sizeof(FullGuide::Programme), size_t(28));
        const FullGuide guide = readWhole(sampleGuide);
        // The bound allows 40 bytes a programme, 12 more than the record, as room for overhead.
        // With three programmes that is 36 bytes in all.
        QVERIFY(guide.storageBytes() <= guide.texts().size() + size_t(guide.programmeCount()) * 40
                    + size_t(guide.channelCount()) * sizeof(FullGuide::Channel));
    }

    // A piece of 0 again means everything at once. Pieces of 3 bytes split even the gzip header,
    // which is at least 10 bytes long.
    void gzipInPieces_data()
    {
        QTest::addColumn<int>("piece");
        QTest::addColumn<bool>("twoMembers");
        QTest::newRow("whole") << 0 << false;
        QTest::newRow("3 bytes") << 3 << false;
        QTest::newRow("two members, 100 bytes") << 100 << true;
    }

    void gzipInPieces()
    {
        QFETCH(int, piece);
        QFETCH(bool, twoMembers);
        // The first match is the one inside the XML comment near the top, so the split falls in
        // the middle of that comment. Any place would do, as the inflater does not look at the
        // content.
        const size_t half = sampleGuide.find("<programme");
        const std::string compressed = twoMembers ? gzipped(std::string_view(sampleGuide).substr(0, half))
                + gzipped(std::string_view(sampleGuide).substr(half))
                                                  : gzipped(sampleGuide);
        QVERIFY(GzipInflater::looksLikeGzip(compressed));
        std::string inflated;
        // The callback can run many times for one stream, so it appends. The last argument limits
        // the inflated size, here to 1 MiB, well above the sample.
        GzipInflater inflater([&inflated](std::string_view bytes) { inflated += bytes; }, 1 << 20);
        const size_t step = piece == 0 ? compressed.size() : size_t(piece);
        for (size_t at = 0; at < compressed.size(); at += step)
            inflater.feed(std::string_view(compressed).substr(at, step));
        // Checked only after the last feed: with two members the stream must count as complete
        // once the second has ended, and the output must join both without a gap.
        QVERIFY(inflater.isComplete());
        QCOMPARE(inflated, sampleGuide);
    }

    void gzipFailures()
    {
        const auto ignore = [](std::string_view) {};
        GzipInflater notGzip(ignore, 1 << 20);
        // The text begins with the two gzip magic bytes, so a look at those alone would accept it.
        // The failure has to come from feed() as it reads on.
        QVERIFY_THROWS_EXCEPTION(Failure, notGzip.feed(std::string("\x1F\x8B garbage that is not deflate")));
        // A small file that inflates past the limit stops there.
        const std::string bomb = gzipped(std::string(size_t(4) << 20, ' '));
        GzipInflater limited(ignore, 1 << 20);
        QVERIFY_THROWS_EXCEPTION(Failure, limited.feed(bomb));
        // A cut-off download is not a complete stream.
        const std::string whole = gzipped(sampleGuide);
        GzipInflater cut(ignore, 1 << 20);
        // Feeding half a stream does not throw, as more could still come. Only isComplete() tells
        // the difference, so a caller has to ask it after the last piece.
        cut.feed(std::string_view(whole).substr(0, whole.size() / 2));
        QVERIFY(!cut.isComplete());
    }
};

// Runs without a GUI application, so no display is needed. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestXmltvReader)
#include "tst_xmltv_reader.moc"
