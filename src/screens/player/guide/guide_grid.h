#pragma once

#include "models/channel.h"
#include "screens/player/guide/full_guide_link.h"
#include "screens/player/guide/guide_block.h"
#include "screens/player/guide/short_guide_rows.h"

#include <QAbstractListModel>
#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace velmora {

// The guide grid: channels down, time across. Rows are the channels of the list shown, their
// programmes come from the full guide, else from the channel's short guide. A selection (a row and
// a programme in it) moves with the arrows across channels and time; Enter plays what the selection
// allows: the channel for a programme on air, the archive for a past one that can be caught up, the
// details of a future one. The view only draws: each row's lane asks for its programmes in the
// stretch of time it shows.
class GuideGrid : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The guide makes its grid")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY openChanged)
    Q_PROPERTY(qint64 timelineStart READ timelineStart NOTIFY timelineChanged)
    Q_PROPERTY(qint64 timelineEnd READ timelineEnd NOTIFY timelineChanged)
    Q_PROPERTY(qint64 now READ now NOTIFY nowChanged)
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY selectionChanged)
    Q_PROPERTY(QVariantMap selected READ selected NOTIFY selectionChanged)
    Q_PROPERTY(qint64 selectedStart READ selectedStart NOTIFY selectionChanged)
    // Bumped whenever the programmes may have changed (new guides, the clock), so views asking for
    // them ask again; a move of the selection does not change it.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    enum Role { ChannelIdRole = Qt::UserRole + 1, NameRole, LogoRole, NumberRole, HasGuideRole };

    // Where the rows come from: the live channels of the list shown.
    using ChannelSource = std::function<ChannelList()>;

    GuideGrid(const FullGuideLink &guide, ChannelSource channels, ShortGuideRows::Source shortGuide,
              QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] qint64 timelineStart() const { return m_timelineStart; }
    [[nodiscard]] qint64 timelineEnd() const { return m_timelineEnd; }
    [[nodiscard]] qint64 now() const;
    [[nodiscard]] int selectedRow() const { return m_row; }
    [[nodiscard]] qint64 selectedStart() const { return m_start; }
    [[nodiscard]] QVariantMap selected() const;
    [[nodiscard]] int revision() const { return m_revision; }

    // Opens on the playing channel (or the first), on what is on air.
    Q_INVOKABLE void open(const QString &playingChannelId);
    Q_INVOKABLE void close();
    // Short guides arrived or changed: an open grid shows them in the rows the full guide lacks.
    void followShortGuides();
    // The programmes of a row that overlap [from, to), in time order.
    [[nodiscard]] QList<GuideBlock> blocks(int row, qint64 from, qint64 to) const;

    Q_INVOKABLE void moveLeft() { moveInRow(-1); }
    Q_INVOKABLE void moveRight() { moveInRow(+1); }
    Q_INVOKABLE void moveRows(int rows);
    Q_INVOKABLE void jumpToNow();
    Q_INVOKABLE void select(int row, qint64 start);
    Q_INVOKABLE void activate();

Q_SIGNALS:
    void openChanged();
    void timelineChanged();
    void nowChanged();
    void selectionChanged();
    void revisionChanged();
    void playChannelRequested(const Channel &channel);
    void catchupRequested(const Channel &channel, qint64 start, qint64 stop, const QString &title);
    // A programme still to come was chosen: its details are shown.
    void detailsRequested(const QVariantMap &programme);

private:
    [[nodiscard]] QString idOf(int row) const;
    [[nodiscard]] FullGuideService::Found guideOf(int row) const;
    void readShortGuides();
    [[nodiscard]] std::span<const FullGuide::Programme> programmesOf(int row) const;
    [[nodiscard]] const FullGuide::Programme *selectedProgramme() const;
    [[nodiscard]] GuideBlock blockOf(int row, const FullGuide &guide, const FullGuide::Programme &programme) const;
    [[nodiscard]] bool canCatchUp(int row, const FullGuide::Programme &programme) const;
    void moveInRow(int step);
    // Selects in the row the programme at `at` (or the nearest one).
    void selectAt(int row, qint64 at);
    void setSelection(int row, qint64 start);
    void reload();

    const FullGuideLink &m_guide;
    ChannelSource m_channelSource;
    ChannelList m_channels;
    ShortGuideRows m_shortGuides;
    bool m_open{false};
    qint64 m_timelineStart{0};
    qint64 m_timelineEnd{0};
    int m_row{-1};
    qint64 m_start{-1};  // the selected programme's start; -1 for a row without guide
    qint64 m_cursor{0};  // the time the selection follows when it changes rows
    int m_revision{0};
    QTimer m_clock;
};

} // namespace velmora
