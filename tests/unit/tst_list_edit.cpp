// How the shown content list follows a change of the personal list it shows: the one-row edits it
// follows in place, and what the views are told.

#include "screens/player/content_list_model.h"
#include "screens/player/list_edit.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace velmora;

namespace {

using Kind = ListEdit::Kind;
using Entry = nlohmann::ordered_json;

// Skipping empty parts makes "" an empty list. Otherwise it would be a list with one empty id, and
// "into an empty list" would look like a replacement.
QStringList split(const QString &ids)
{
    return ids.split(u' ', Qt::SkipEmptyParts);
}

// Personal-list entries as the screen builds them: an id and a saved position.
CurrentContent entries(const QList<std::pair<const char *, int>> &rows)
{
    QList<Entry> items;
    for (const auto &[id, position] : rows)
        items.append(Entry{{"id", id}, {"isSpecial", true}, {"position", position}});
    CurrentContent content{SourceList(SourceList::Items(items)), {}};
    // The indices follow the order of the items, so row n of the model is entry n of the list
    // given.
    for (qsizetype i = 0; i < items.size(); ++i)
        content.indices.push_back(i);
    return content;
}

} // namespace

class TestListEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void edits_data()
    {
        // "from" is a row of the old list and "to" a row of the new one. The side that does not
        // exist is -1: an insertion has no "from", a removal no "to", and equal lists have
        // neither.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("same") << "a b c" << "a b c" << true << int(Kind::Same) << -1 << -1;
        QTest::newRow("both empty") << "" << "" << true << int(Kind::Same) << -1 << -1;
        QTest::newRow("last up to the top") << "a b c" << "c a b" << true << int(Kind::Move) << 2 << 0;
        QTest::newRow("middle up to the top") << "a b c d" << "c a b d" << true << int(Kind::Move) << 2 << 0;
        // "to" is the row where the entry ends up, here 2. Qt's beginMoveRows() counts the target
        // before the move and would need 3 for the same step down.
        QTest::newRow("first down") << "a b c" << "b c a" << true << int(Kind::Move) << 0 << 2;
        // A swap can be told as 0 to 1 or as 1 to 0; the upward move is the one expected.
        QTest::newRow("neighbours swapped") << "a b c" << "b a c" << true << int(Kind::Move) << 1 << 0;
        QTest::newRow("new at the top") << "a b" << "n a b" << true << int(Kind::Insert) << -1 << 0;
        QTest::newRow("into an empty list") << "" << "n" << true << int(Kind::Insert) << -1 << 0;
        QTest::newRow("added at the end") << "a b" << "a b n" << true << int(Kind::Insert) << -1 << 2;
        QTest::newRow("removed") << "a b c" << "a c" << true << int(Kind::Remove) << 1 << -1;
        QTest::newRow("last removed") << "a" << "" << true << int(Kind::Remove) << 0 << -1;
        // An insertion and a removal together are two edits, so there is no result. The three
        // zeros only fill the columns and are not read.
        QTest::newRow("new at the top, last dropped") << "a b c" << "n a b" << false << 0 << 0 << 0;
        QTest::newRow("two moved") << "a b c d" << "d c a b" << false << 0 << 0 << 0;
        QTest::newRow("replaced") << "a b c" << "a x c" << false << 0 << 0 << 0;
        QTest::newRow("other list") << "a b" << "x y z" << false << 0 << 0 << 0;
    }
    void edits()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, found);
        const auto edit = singleListEdit(split(before), split(after));
        QCOMPARE(edit.has_value(), found);
        // Without an edit there is nothing more to compare, and reading the empty optional below
        // would be undefined behaviour.
        if (!found)
            return;
        QFETCH(int, kind);
        QFETCH(int, from);
        QFETCH(int, to);
        // The table carries the kind as an int, which is cast back here. The outer parentheses
        // keep the commas inside the braces from being read as further macro arguments.
        QCOMPARE(*edit, (ListEdit{Kind(kind), from, to}));
    }

    // A position save moves the played entry to the top and changes its position: the view sees one
    // move and one changed row, no reset. A larger change starts over.
    void modelFollowsOneEditInPlace()
    {
        ContentListModel model({[](const ContentItem &) { return false; },
                                [](const QString &, const QString &) { return false; }});
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setContent(entries({{"a", 10}, {"b", 20}, {"c", 30}}));
        // The spies are attached after the first fill and never cleared, so the counts below add
        // up from step to step.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

        // Ids and order stay the same and only b goes from 20 to 25, so one change is reported,
        // for row 1.
        model.updateContent(entries({{"a", 10}, {"b", 25}, {"c", 30}}));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes[0][0].toModelIndex().row(), 1);

        // c moves from row 2 to row 0 and its position goes from 30 to 40. The second change
        // overall must name row 0, where c now stands, not the row it came from.
        model.updateContent(entries({{"c", 40}, {"a", 10}, {"b", 25}}));
        QCOMPARE(moves.size(), 1);
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes[1][0].toModelIndex().row(), 0);
        QCOMPARE(model.data(model.index(0), ContentListModel::ContentIdRole).toString(), QStringLiteral("c"));

        // The same content again must stay silent, so the count of changes remains two.
        model.updateContent(entries({{"c", 40}, {"a", 10}, {"b", 25}}));
        QCOMPARE(changes.size(), 2);
        QCOMPARE(resets.size(), 0);

        // Removing a and then inserting n are two updates of one edit each, so both are followed
        // in place. Joined in a single update they would be more than one edit.
        model.updateContent(entries({{"c", 40}, {"b", 25}}));
        model.updateContent(entries({{"n", 0}, {"c", 40}, {"b", 25}}));
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(resets.size(), 0);

        // None of the old ids remain, which no single edit can express, so this is the first and
        // only reset.
        model.updateContent(entries({{"x", 0}, {"y", 0}}));
        QCOMPARE(resets.size(), 1);
        QCOMPARE(model.rowCount(), 2);
    }
};

QTEST_GUILESS_MAIN(TestListEdit)
#include "tst_list_edit.moc"
