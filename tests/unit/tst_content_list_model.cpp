// How the shown content list follows a change of the personal list it shows, and the category list a
// change of counts or selection: row by row, so views keep their place, and with a signal only for
// the rows whose entry changed.

#include "screens/player/catalogue/category_list_model.h"
#include "screens/player/catalogue/content_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace velmora;

namespace {

using Entry = nlohmann::ordered_json;

// Personal-list entries as the screen builds them, written "id" or "id:position".
CurrentContent entries(const QString &rows)
{
    QList<Entry> items;
    for (const QString &row : rows.split(u' ', Qt::SkipEmptyParts)) {
        // A row without ":" has one part, so value(1) is an empty string and toInt() makes it 0:
        // "a" stands for position 0, "b:20" for position 20.
        const QStringList parts = row.split(u':');
        items.append(Entry{{"id", parts[0].toStdString()}, {"isSpecial", true}, {"position", parts.value(1).toInt()}});
    }
    // The indices run through the items in order, so the model shows the rows exactly as written:
    // "a b c" gives 0, 1, 2.
    CurrentContent content{SourceList(SourceList::Items(items)), {}};
    for (qsizetype i = 0; i < items.size(); ++i)
        content.indices.push_back(i);
    return content;
}

// Category entries written "label:count", with "*" after the selected one and "~" after one loading.
QList<CategoryEntry> categoryEntries(const QString &rows)
{
    QList<CategoryEntry> entries;
    for (QString row : rows.split(u' ', Qt::SkipEmptyParts)) {
        CategoryEntry entry;
        // The marks are read first and stripped after that. Left in place, "3*" would reach
        // toInt() as the count and come out as 0.
        entry.isSelected = row.endsWith(u'*');
        entry.isLoading = row.endsWith(u'~');
        row.remove(u'*').remove(u'~');
        const QStringList parts = row.split(u':');
        entry.category = SelectedCategory::provider(parts[0]);
        entry.label = entry.chipLabel = parts[0];
        entry.count = parts.value(1).toInt();
        entries.append(entry);
    }
    return entries;
}

// The rows of the dataChanged signals caught, each of which must name one row.
QList<int> rowsReported(const QSignalSpy &changes)
{
    QList<int> rows;
    for (const auto &change : changes) {
        const QModelIndex first = change[0].toModelIndex();
        // A signal that spans several cells becomes -1. No expected list holds -1, so such a
        // signal fails the comparison even when the rows inside it are the right ones.
        rows << (first == change[1].toModelIndex() ? first.row() : -1);
    }
    return rows;
}

// Reads the ids through data() as a view would, so a test compares what the model serves and not
// the content handed to it.
QString idsShown(const ContentListModel &model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.data(model.index(row), ContentListModel::ContentIdRole).toString();
    return ids.join(u' ');
}

} // namespace

// Both tests put the "before" state into a fresh model, attach the spies, apply "after", and then
// check the number of resets, the rows named by dataChanged and the final content.
class TestContentListModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsRowByRow_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("reset");
        QTest::addColumn<QList<int>>("changedRows");
        QTest::newRow("nothing changed") << "a b c" << "a b c" << false << QList<int>{};
        QTest::newRow("position saved in place") << "a b:20 c" << "a b:30 c" << false << QList<int>{1};
        // The row is reported where it ends up: c goes from row 2 to row 0 and its position from 5
        // to 9, which gives row 0. Entries a and b only shift, so they are not reported.
        QTest::newRow("saved entry up to the top") << "a b c:5" << "c:9 a b" << false << QList<int>{0};
        QTest::newRow("new entry at the top") << "a b" << "n a b" << false << QList<int>{};
        // One entry comes and another goes in a single update, and this too must pass without a
        // reset.
        QTest::newRow("new at the top, oldest dropped") << "a b c" << "n a b" << false << QList<int>{};
        QTest::newRow("one removed") << "a b c" << "a c" << false << QList<int>{};
        QTest::newRow("into an empty list") << "" << "a b" << false << QList<int>{};
        QTest::newRow("all removed") << "a b" << "" << false << QList<int>{};
        QTest::newRow("reversed") << "a b c d" << "d c b a" << false << QList<int>{};
        // Even with no id in common the rows are exchanged without a reset, unlike the category
        // list below, which resets for other categories.
        QTest::newRow("other list") << "a b" << "x y z" << false << QList<int>{};
        // With "a" twice, an id no longer names a single row, so here the model is expected to
        // reset. A reset makes views reread everything, so no changed row is expected beside it.
        QTest::newRow("repeated id") << "a a b" << "a b" << true << QList<int>{};
    }
    void followsRowByRow()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, reset);
        QFETCH(QList<int>, changedRows);
        // Both callbacks answer false for any item, so rows can differ only by what the two lists
        // hold.
        ContentListModel model({[](const ContentItem &) { return false; },
                                [](const QString &, ContentType) { return false; }});
        // The tester listens to the model's signals and reports a break of the item model rules,
        // such as a row count that does not match an insertion, as a test failure. It has to exist
        // before the content changes.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setContent(entries(before));
        // The spies are attached after the first fill, so its signals are not counted.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

        model.updateContent(entries(after));

        QCOMPARE(resets.size(), reset ? 1 : 0);
        QCOMPARE(rowsReported(changes), changedRows);
        // idsShown() gives ids alone, so the positions are cut from the expected text: "c:9 a b"
        // becomes "c a b".
        QString expected = after;
        expected.replace(QRegularExpression(QStringLiteral(":\\d+")), QString());
        QCOMPARE(idsShown(model), expected);
    }

    void categoryListFollowsRowByRow_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("reset");
        QTest::addColumn<QList<int>>("changedRows");
        QTest::newRow("nothing changed") << "a:3* b:0 c:2" << "a:3* b:0 c:2" << false << QList<int>{};
        QTest::newRow("a count arrived") << "a:3* b:0 c:2" << "a:3* b:7 c:2" << false << QList<int>{1};
        // Two rows change: row 0 loses the selection and row 2 gains it. Each needs a signal of
        // its own, as a range from 0 to 2 would include the unchanged row 1.
        QTest::newRow("selection moved") << "a:3* b:0 c:2" << "a:3 b:0 c:2*" << false << QList<int>{0, 2};
        // Count, loading and selection of b change together, yet one signal is expected; two
        // signals for the row would read as {1, 1}.
        QTest::newRow("loading ended") << "a:3 b:0~ c:2" << "a:3 b:4* c:2" << false << QList<int>{1};
        QTest::newRow("other categories") << "a:3 b:0" << "x:1 y:2" << true << QList<int>{};
        QTest::newRow("one more category") << "a:3 b:0" << "a:3 b:0 c:1" << true << QList<int>{};
    }
    void categoryListFollowsRowByRow()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, reset);
        QFETCH(QList<int>, changedRows);
        CategoryListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setEntries(categoryEntries(before));
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

        // The same call does the first fill and the update, so the model itself has to compare the
        // new entries with those it holds.
        model.setEntries(categoryEntries(after));

        QCOMPARE(resets.size(), reset ? 1 : 0);
        QCOMPARE(rowsReported(changes), changedRows);
        QCOMPARE(model.entries(), categoryEntries(after));
    }
};

QTEST_GUILESS_MAIN(TestContentListModel)
#include "tst_content_list_model.moc"
