#include "models/playlist_models.h"

#include <QtTest>

using namespace velmora;

namespace {

template<class Item>
QList<QByteArray> jsonForms(const QList<Item> &items)
{
    QList<QByteArray> forms;
    for (const Item &item : items)
        forms.append(QByteArray::fromStdString(item.toJson().dump()));
    return forms;
}

VodItem movie(const QString &id, const QString &streamId, const QString &name)
{
    VodItem item;
    item.id = id;
    item.streamId = streamId;
    item.name = name;
    return item;
}

} // namespace

// Big lists keep their texts in one arena and their records as offsets into it: what a list gives
// back must be exactly what was put in, absent and empty texts included.
class TestRecordStorage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void absentEmptyAndPresentTextsStayApart()
    {
        TextArena texts;
        const TextRef absent = texts.store(std::optional<QString>());
        const TextRef nullText = texts.store(QString());
        const TextRef empty = texts.store(QStringLiteral(""));
        const TextRef accented = texts.store(QStringLiteral("Ação — 日本"));
        QVERIFY(texts.text(absent).isNull());
        QCOMPARE(texts.optionalText(absent), std::nullopt);
        QVERIFY(texts.text(nullText).isNull());
        QVERIFY(texts.text(empty).isEmpty() && !texts.text(empty).isNull());
        QCOMPARE(texts.optionalText(empty), std::optional(QStringLiteral("")));
        QCOMPARE(texts.text(accented), QStringLiteral("Ação — 日本"));
    }

    void sharedTextsAreStoredOnce()
    {
        TextArena texts;
        const TextRef first = texts.addShared("Filmes");
        const TextRef other = texts.addShared("Séries");
        QVERIFY(texts.addShared("Filmes") == first);
        QVERIFY(other != first);
        QCOMPARE(texts.size(), size_t(QByteArray("FilmesSéries").size()));
        // A plain add always stores a copy of its own.
        QVERIFY(texts.add("Filmes") != first);
    }

    // The arena grows by remapping its block, also once the block is big enough to ask for huge
    // pages: texts stored before a growth read the same after it.
    void textsSurviveGrowth()
    {
        TextArena texts;
        QList<TextRef> refs;
        for (int i = 0; i < 2000000; ++i)
            refs.append(texts.add(QByteArray::number(i).toStdString()));
        QVERIFY(texts.size() > size_t(12) << 20);
        QCOMPARE(texts.text(refs.first()), QStringLiteral("0"));
        QCOMPARE(texts.text(refs[1234567]), QStringLiteral("1234567"));
        QCOMPARE(texts.text(refs.last()), QStringLiteral("1999999"));
    }

    // Arenas built apart become one by moving their pages: every text reads the same at its new
    // offset, the taken arena is left empty, and the arena still grows afterwards (by copying, as
    // its block is several mappings by then), empty and small arenas taken too.
    void takenArenasKeepTheirTexts()
    {
        TextArena texts;
        QList<std::pair<TextRef, QString>> stored;
        const auto fill = [](TextArena &arena, int count, const QString &tag) {
            QList<std::pair<TextRef, QString>> added;
            for (int i = 0; i < count; ++i) {
                const QString text = tag + QString::number(i);
                added.append({arena.add(text.toStdString()), text});
            }
            return added;
        };
        stored += fill(texts, 10, QStringLiteral("first "));
        for (const int count : {300000, 0, 3, 1000}) {
            TextArena piece;
            const auto added = fill(piece, count, QStringLiteral("piece %1: ").arg(count));
            const std::uint32_t base = texts.take(std::move(piece));
            QCOMPARE(piece.size(), size_t(0));
            for (const auto &[ref, text] : added)
                stored.append({TextRef{ref.offset + base, ref.size}, text});
        }
        stored += fill(texts, 1000000, QStringLiteral("after "));
        for (const auto &[ref, text] : stored)
            QCOMPARE(texts.text(ref), text);
    }

    void listsGiveBackEveryField()
    {
        VodItem full = movie(QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("Filme"));
        full.streamIcon = QStringLiteral("http://x/a.jpg");
        full.rating = QStringLiteral("7.5");
        full.year = QStringLiteral("2001");
        full.duration = QStringLiteral("01:30:00");
        full.plot = QStringLiteral("");
        full.categoryId = QStringLiteral("3");
        full.categoryName = QStringLiteral("Ação");
        const QList<VodItem> movies{full, movie(QString(), QStringLiteral("9"), QStringLiteral("Só o fluxo")), VodItem()};
        QCOMPARE(jsonForms(VodList(movies).toList()), jsonForms(movies));
        QCOMPARE(VodList(movies)[1].streamId, QStringLiteral("9"));

        Channel live;
        live.id = QStringLiteral("c1");
        live.name = QStringLiteral("Canal");
        live.url = QStringLiteral("http://media/c1.ts");
        live.group = QStringLiteral("Notícias");
        Channel entry = live;
        entry.id = QStringLiteral("c2");
        entry.streamId = QStringLiteral("c2");
        entry.isLive = false;
        entry.streamType = QStringLiteral("movie");
        const QList<Channel> channels{live, entry, Channel()};
        QCOMPARE(jsonForms(ChannelList(channels).toList()), jsonForms(channels));
        QCOMPARE(ChannelList(channels)[0].streamId, std::nullopt);

        SeriesItem series;
        series.id = QStringLiteral("s");
        series.seriesId = QStringLiteral("other");
        series.name = QStringLiteral("Série");
        series.cover = QStringLiteral("c.jpg");
        const QList<SeriesItem> allSeries{series, SeriesItem()};
        QCOMPARE(jsonForms(SeriesList(allSeries).toList()), jsonForms(allSeries));
    }

    void selectedListsShareTheTexts()
    {
        const VodList movies{movie("1", "1", "A"), movie("2", "2", "B"), movie("3", "3", "C")};
        const VodList picked = movies.select(std::vector<qsizetype>{2, 0});
        QCOMPARE(picked.size(), 2);
        QCOMPARE(picked[0].name, QStringLiteral("C"));
        QCOMPARE(picked[1].name, QStringLiteral("A"));
        QVERIFY(picked.view(picked.record(0).name).data() == movies.view(movies.record(2).name).data());
        QCOMPARE(movies.mid(1).size(), 2);
        QCOMPARE(movies.mid(1, 1).first().name, QStringLiteral("B"));
        QCOMPARE(movies.mid(2, 5).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestRecordStorage)
#include "tst_record_storage.moc"
