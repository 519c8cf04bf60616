/*
 * Feeds small playlists to parseM3UContent and checks the fields of the channels, groups and guide
 * addresses that come out. The lower-casing helpers are checked first against QString's own, since
 * entry ids are built from lowered names. The later tests pin down how attributes, names, content
 * types, groups and ids are read, including what happens when a part is missing, empty, repeated
 * or badly quoted. Most inputs leave out the #EXTM3U header, which the reader does not need.
 */
#include "models/lower_case.h"
#include "services/m3u_parser.h"

#include <QtTest>

using namespace velmora;

namespace {

M3UPlaylist parsed(const QByteArray &body)
{
    return parseM3UContent({body.constData(), size_t(body.size())});
}

} // namespace

// The playlist reader's hand-written matching against the rules it stands for.
class TestM3UParser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lowerCasedMatchesQt()
    {
        // The counter is wider than a UTF-16 unit because a char16_t would wrap to 0 after 0xFFFF
        // and the loop would never end. Lone surrogates are part of the range. The "Ab" in front
        // makes sure that each text has a letter to lower.
        for (char32_t u = 0; u <= 0xFFFF; ++u) {
            const QString text = QStringLiteral("Ab") + QChar(char16_t(u));
            QCOMPARE(lowerCased(text), text.toLower());
        }
        // Lower-casing can lengthen a text: İ becomes i followed by a combining dot, so "İstanbul"
        // grows from 8 to 9 units. Code that writes the result into a buffer of the input's length
        // would fail here.
        const QString mixed = QStringLiteral("ÉPISODE İstanbul ΣΟΦΙΑ");
        QCOMPARE(lowerCased(mixed), mixed.toLower());
    }

    // The UTF-8 forms that entry ids are built with give the bytes of the QString forms, for every
    // character and for bytes that are no UTF-8.
    void utf8LowerCasingMatchesQt()
    {
        // Decodes the bytes with QString::fromUtf8, runs the QString forms on the result and
        // compares them, as UTF-8 again, with what the byte forms append. Both outputs start
        // empty, so the whole strings are compared.
        const auto check = [](const QByteArray &utf8) {
            const QString text = QString::fromUtf8(utf8);
            std::string lower, underscored;
            appendLowerCased(lower, {utf8.constData(), size_t(utf8.size())});
            appendUnderscoredLowerCase(underscored, {utf8.constData(), size_t(utf8.size())});
            return lower == lowerCased(text).toStdString() && underscored == underscoredLowerCase(text).toStdString();
        };
        for (char32_t u = 0x80; u <= 0x10FFFF; ++u) {
            // Surrogates have no UTF-8 form of their own, so they are left out here.
            if (u < 0xD800 || u > 0xDFFF)
                QVERIFY2(check("Ab " + QString::fromUcs4(&u, 1).toUtf8() + " Cd"), qPrintable(QString::number(u, 16)));
        }
        // None of these is valid UTF-8. QString::fromUtf8 puts U+FFFD where it cannot decode, and
        // the byte forms must write the same replacements, as many times, and go on correctly with
        // the " Cd" behind them.
        for (const char *bytes : {"\xC0\x80", "\xC1\xBF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80",
                                  "\xE0\x80\xAF", "\xF0\x80\x80\xAF", "\xE2\x82", "\xF0\x9F\x98", "\x80", "\xBF\xC3", "\xFF"})
            QVERIFY2(check(QByteArray("Ab ") + bytes + " Cd"), bytes);
        // ASCII is lowered eight bytes at a time, a short tail by lowering the last eight bytes
        // again: every length of ASCII after a character that is not, and before one.
        const QByteArray ascii("AB CDEFG HIJKLMNOPQ RSTU");
        // The text has 24 characters, so the lengths cover up to three blocks of eight and each
        // tail between them. At length 11, for example, one block is followed by a tail of 3, and
        // the last eight bytes overlap five that are already lowered. Runs shorter than eight must
        // not reach back into the accented character before them.
        for (qsizetype length = 0; length <= ascii.size(); ++length) {
            for (const QByteArray &text : {"\xC3\x89" + ascii.left(length), ascii.left(length) + "\xC3\x89",
                                           "\xF0\x9F\x8E\xAC" + ascii.left(length) + "\xC3\x89" + ascii.left(length)})
                QVERIFY2(check(text), text.constData());
        }
    }

    // tvg-logo="([^"]*)" and group-title="([^"]*)": first occurrence anywhere in the line.
    void attributes_data()
    {
        QTest::addColumn<QByteArray>("attributes");
        QTest::addColumn<QString>("logo");
        QTest::addColumn<QString>("group");
        QTest::newRow("both") << QByteArray("tvg-logo=\"l.png\" group-title=\"G\"") << "l.png" << "G";
        QTest::newRow("any order") << QByteArray("group-title=\"G\" tvg-id=\"x\" tvg-logo=\"l.png\"") << "l.png" << "G";
        QTest::newRow("first occurrence wins") << QByteArray("tvg-logo=\"a\" tvg-logo=\"b\" group-title=\"G\" group-title=\"H\"")
                                               << "a" << "G";
        // The search does not know where values begin. It finds tvg-logo=" inside the value of
        // tvg-name and reads up to the next quote, which gives " tvg-logo=" and not "real".
        QTest::newRow("inside another value") << QByteArray("tvg-name=\"tvg-logo=\" tvg-logo=\"real\"") << " tvg-logo="
                                              << "Geral";
        QTest::newRow("longer attribute name") << QByteArray("xtvg-logo=\"a\"") << "a" << "Geral";
        // An empty group title is kept as it is; "Geral" stands in only where no title was
        // matched.
        QTest::newRow("empty value") << QByteArray("tvg-logo=\"\" group-title=\"\"") << "" << "";
        // Spaces around the sign prevent a match, and so does a value without its closing quote.
        QTest::newRow("spaced sign") << QByteArray("tvg-logo = \"a\" group-title=\"G") << "<absent>" << "Geral";
        QTest::newRow("none") << QByteArray("tvg-id=\"x\"") << "<absent>" << "Geral";
    }
    void attributes()
    {
        QFETCH(QByteArray, attributes);
        QFETCH(QString, logo);
        QFETCH(QString, group);
        const M3UPlaylist playlist = parsed("#EXTM3U\n#EXTINF:-1 " + attributes + ",Nome\nhttp://h/1.ts\n");
        QCOMPARE(playlist.channels.size(), 1);
        const Channel &channel = playlist.channels.first();
        // The marker text tells a missing logo from an empty one, which a plain empty string could
        // not do.
        QCOMPARE(channel.logo.value_or(QStringLiteral("<absent>")), logo);
        QCOMPARE(channel.group, std::optional<QString>(group));
        QCOMPARE(channel.name, QStringLiteral("Nome"));
    }

    // The name follows the first comma outside quoted attribute values.
    void names_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QByteArray("#EXTINF:-1 tvg-id=\"a\",Canal Um") << "Canal Um";
        // Only the first comma outside quotes separates; later ones belong to the name.
        QTest::newRow("comma in a group") << QByteArray("#EXTINF:-1 group-title=\"Clássicos\",Casablanca, o filme")
                                          << "Casablanca, o filme";
        QTest::newRow("comma inside quotes") << QByteArray("#EXTINF:-1 group-title=\"Clássicos, Drama\",Casablanca")
                                             << "Casablanca";
        // With the quote never closed, no comma lies outside quotes, yet the name is still found
        // after the comma. The next row shows the difference: there the quotes are closed, the
        // comma belongs to the value, and the name becomes "Unknown".
        QTest::newRow("unclosed quote") << QByteArray("#EXTINF:-1 group-title=\"Drama,Casablanca") << "Casablanca";
        QTest::newRow("no comma") << QByteArray("#EXTINF:-1 group-title=\"A, B\"") << "Unknown";
        // A comma with nothing behind it gives an empty name, not "Unknown".
        QTest::newRow("nothing after the comma") << QByteArray("#EXTINF:-1,") << "";
    }
    void names()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, name);
        const M3UPlaylist playlist = parsed("#EXTM3U\n" + line + "\nhttp://h/1.ts\n");
        QCOMPARE(playlist.channels.size(), 1);
        QCOMPARE(playlist.channels.first().name, name);
    }

    void contentTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::newRow("upper-case accented series word") << "Novela EPISÓDIO 3" << "series";
        QTest::newRow("word at the end") << "Show hdtv" << "movie";
        // Both kinds of word are present, "Season 1" and "720p", and the series word must win.
        QTest::newRow("series before movie") << "Show Season 1 720p" << "series";
        QTest::newRow("web-dl") << "Filme WEB-DL" << "movie";
        QTest::newRow("beyond Latin-1") << "İstanbul Sezon" << "live";
        // The start of a season mark is not enough: "s0" alone leaves the entry live.
        QTest::newRow("partial word") << "Canal s0" << "live";
    }
    void contentTypes()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        const M3UPlaylist playlist = parsed("#EXTINF:-1," + name.toUtf8() + "\nhttp://h/1.ts\n");
        QCOMPARE(playlist.channels.size(), 1);
        QCOMPARE(playlist.channels.first().streamType, type);
        QCOMPARE(playlist.channels.first().isLive, type == u"live");
    }

    void groupsShareTitlesAndKeepOrder()
    {
        const M3UPlaylist playlist = parsed("#EXTINF:-1 group-title=\"Ação\",A\nhttp://h/a\n"
                                            "#EXTINF:-1 group-title=\"Notícias\",B\nhttp://h/b\n"
                                            "#EXTINF:-1 group-title=\"Ação\",C\nhttp://h/c\n");
        QCOMPARE(playlist.groups.size(), 2);
        QCOMPARE(playlist.groups[0].title, QStringLiteral("Ação"));
        // Groups hold positions in the channel list, so the third entry joins the group made by
        // the first, and no second "Ação" is added.
        QCOMPARE(playlist.groups[0].entries, QList<qsizetype>({0, 2}));
        QCOMPARE(playlist.groups[1].entries, QList<qsizetype>({1}));
        QVERIFY(playlist.channels.record(2).group == playlist.channels.record(0).group);
        QVERIFY(playlist.channels.record(2).category == playlist.channels.record(0).group);
    }

    // Stored favourites and resume entries hold these ids: the form must not change between versions.
    void idsAreStable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("namePart");
        QTest::newRow("Latin-1") << "Canal Um" << "canal_um";
        QTest::newRow("accented") << "ÉPOCA Ação" << "época_ação";
        // The two escaped bytes are the combining dot that lowering İ leaves behind the i. The hex
        // escape ends there because s is not a hex digit.
        QTest::newRow("beyond Latin-1") << "İstanbul ΣΟΦΙΑ" << QString::fromUtf8("i\xcc\x87stanbul_σοφια");
    }
    void idsAreStable()
    {
        QFETCH(QString, name);
        QFETCH(QString, namePart);
        const M3UPlaylist playlist = parsed("#EXTINF:-1," + name.toUtf8() + "\nhttp://h/1.ts\n");
        QCOMPARE(playlist.channels.size(), 1);
        // Spaces turn into underscores and accents stay. The rows have different names but one
        // address, and the ending is the same for all of them, so it does not depend on the name.
        QCOMPARE(playlist.channels.first().id, namePart + QStringLiteral("_84b05d260f3d4970"));
    }

    // A group exists once an entry of it has a URL; an #EXTINF line left without one adds no group.
    void groupsComeFromCompleteEntries()
    {
        // A is dropped when the next #EXTINF arrives before any address, and C when the text ends.
        // Only B is complete, and having no title it goes to "Geral".
        const M3UPlaylist playlist = parsed("#EXTINF:-1 group-title=\"Sem URL\",A\n#EXTINF:-1,B\nhttp://h/b\n"
                                            "#EXTINF:-1 group-title=\"Fim\",C\n");
        QCOMPARE(playlist.groups.size(), 1);
        QCOMPARE(playlist.groups[0].title, QStringLiteral("Geral"));
    }

    void repeatedEntriesGetNumberedIds()
    {
        const QByteArray entry = "#EXTINF:-1,Canal Um\nhttp://h/1.ts\n";
        const M3UPlaylist playlist = parsed(entry + entry + entry);
        QCOMPARE(playlist.channels.size(), 3);
        const QString id = playlist.channels[0].id;
        QVERIFY(id.startsWith(u"canal_um_"));
        // The name part is followed by exactly 16 characters; the first of the equal entries
        // carries no repeat number.
        QCOMPARE(id.size(), QStringLiteral("canal_um_").size() + 16);
        QCOMPARE(playlist.channels[1].id, id + QStringLiteral("_2"));
        QCOMPARE(playlist.channels[2].id, id + QStringLiteral("_3"));
        // Looking up a numbered id must lead back to its own position, not to the first of the
        // equal entries.
        for (qsizetype entry = 0; entry < 3; ++entry)
            QCOMPARE(playlist.entryWithId(playlist.channels[entry].id), entry);
        QCOMPARE(playlist.urlOf(id + QStringLiteral("_3")), QStringLiteral("http://h/1.ts"));
        // There are three copies, so "_4" names no entry, and an unknown id gives an empty
        // address.
        QCOMPARE(playlist.urlOf(id + QStringLiteral("_4")), QString());
    }

    // What the full guide and the archive read: the header's guides, each entry's guide id and
    // catch-up attributes.
    void guideAndCatchupAttributes()
    {
        const M3UPlaylist playlist = parsed(
            "#EXTM3U url-tvg=\"http://g/a.xml.gz, http://g/b.xml\" x-tvg-url=\"http://g/b.xml,http://g/c.xml\"\n"
            "#EXTINF:-1 tvg-id=\"um.br\" catchup=\"append\" catchup-days=\"5\" catchup-source=\"?utc={utc}\",Um\nhttp://h/1.ts\n"
            "#EXTINF:-1 catchup=\"shift\",Dois\nhttp://h/2.ts\n"
            "#EXTINF:-1 x-tvg-id=\"nao.br\" catchup-days=\"9\",Tres\nhttp://h/3.ts\n");
        QCOMPARE(playlist.guideAddresses, (QStringList{"http://g/a.xml.gz", "http://g/b.xml", "http://g/c.xml"}));
        const Channel one = playlist.channels[0];
        QCOMPARE(one.guideId, std::optional(QStringLiteral("um.br")));
        QCOMPARE(one.catchupMode, std::optional(QStringLiteral("append")));
        QCOMPARE(one.catchupSource, std::optional(QStringLiteral("?utc={utc}")));
        QCOMPARE(one.archiveDays, 5);
        // A mode without days gives one day; days without a mode or template give none.
        QCOMPARE(playlist.channels[1].archiveDays, 1);
        // This entry states 9 days but has neither mode nor template, so the 9 is ignored.
        QCOMPARE(playlist.channels[2].archiveDays, 0);
        // Only a whole attribute name counts: x-tvg-id is not tvg-id.
        QCOMPARE(playlist.channels[2].guideId, std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestM3UParser)
#include "tst_m3u_parser.moc"
