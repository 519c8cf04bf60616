#pragma once

#include "screens/player/common/content_item.h"

#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace velmora {

class ContentListModel;
class EpgGuide;
class FullScreenMode;
class PersonalLists;
class PlaybackFlow;
class PlayerKey;
class SeriesFlow;

// The parts the actions work on; the screen makes them first and keeps them longer.
struct ContentActionsNeighbours
{
    PlaybackFlow &playback;
    SeriesFlow &series;
    PersonalLists &personalLists;
    FullScreenMode &fullScreen;
    EpgGuide &guide;
    PlayerKey &playerKey;
    // The shown list, whose rows the item menu opens on.
    const ContentListModel &contentList;
    // The item the TV focus designates, which the landscape bar acts on.
    std::function<ContentItem()> focusedItem;
};

// What an action bar shows for its item.
struct ActionBarContent
{
    bool hasItem{false};
    QString title;
    QString subtitle;
    bool isPlaying{false};
    bool isFavorite{false};
    bool isLive{false};
};

// The pieces of the screen that act on one item: the landscape action bar (on the focused item),
// the portrait action bar (on the selected item), the details dialog and the long-press item menu.
// They start playback or full screen, toggle the favourite mark and open the details or the
// channel's guide.
class ContentActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the player screen")
    Q_PROPERTY(bool hasFocusedItem READ hasFocusedItem NOTIFY changed)
    Q_PROPERTY(QString barTitle READ barTitle NOTIFY changed)
    Q_PROPERTY(QString barSubtitle READ barSubtitle NOTIFY changed)
    Q_PROPERTY(bool barPlaying READ barPlaying NOTIFY changed)
    Q_PROPERTY(bool barFavorite READ barFavorite NOTIFY changed)
    Q_PROPERTY(bool barLive READ barLive NOTIFY changed)
    Q_PROPERTY(bool hasSelectedItem READ hasSelectedItem NOTIFY changed)
    Q_PROPERTY(bool selectedFavorite READ selectedFavorite NOTIFY changed)
    Q_PROPERTY(bool selectedLive READ selectedLive NOTIFY changed)
    Q_PROPERTY(bool detailsOpen READ detailsOpen NOTIFY changed)
    Q_PROPERTY(QVariantMap details READ details NOTIFY changed)
    Q_PROPERTY(bool menuOpen READ menuOpen NOTIFY changed)
    Q_PROPERTY(bool menuFavorite READ menuFavorite NOTIFY changed)

public:
    explicit ContentActions(ContentActionsNeighbours neighbours, QObject *parent = nullptr);

    // The focused item or the favourites changed: the bars follow at the end of the turn.
    void followInputs() { m_inputsChanged.start(); }

    [[nodiscard]] ActionBarContent _buildContentActionBarLandscape() const;
    [[nodiscard]] ActionBarContent _buildContentActionBarPortrait() const;
    void _showItemDetails(const ContentItem &content);
    void _showItemMenu(const ContentItem &content);

    [[nodiscard]] bool hasFocusedItem() const { return _buildContentActionBarLandscape().hasItem; }
    [[nodiscard]] QString barTitle() const { return _buildContentActionBarLandscape().title; }
    [[nodiscard]] QString barSubtitle() const { return _buildContentActionBarLandscape().subtitle; }
    [[nodiscard]] bool barPlaying() const { return _buildContentActionBarLandscape().isPlaying; }
    [[nodiscard]] bool barFavorite() const { return _buildContentActionBarLandscape().isFavorite; }
    [[nodiscard]] bool barLive() const { return _buildContentActionBarLandscape().isLive; }
    [[nodiscard]] bool hasSelectedItem() const { return _buildContentActionBarPortrait().hasItem; }
    [[nodiscard]] bool selectedFavorite() const { return _buildContentActionBarPortrait().isFavorite; }
    [[nodiscard]] bool selectedLive() const { return _buildContentActionBarPortrait().isLive; }
    [[nodiscard]] bool detailsOpen() const { return !std::holds_alternative<std::monostate>(m_detailsContent); }
    // name, cover, description (with its fallback) and typeText of the item the dialog shows.
    [[nodiscard]] QVariantMap details() const;
    [[nodiscard]] bool menuOpen() const { return !std::holds_alternative<std::monostate>(m_menuContent); }
    [[nodiscard]] bool menuFavorite() const;

    // The landscape bar's buttons, on the focused item.
    Q_INVOKABLE void playFocused() { playOrEnterFullScreen(focusedItem(), false); }
    Q_INVOKABLE void toggleFocusedFavorite();
    Q_INVOKABLE void showFocusedInfo();
    Q_INVOKABLE void showOptions();
    // The portrait bar's buttons, on the selected item.
    Q_INVOKABLE void playSelected() { playOrEnterFullScreen(selectedItem(), true); }
    Q_INVOKABLE void toggleSelectedFavorite();
    Q_INVOKABLE void showSelectedInfo();
    // The details dialog.
    Q_INVOKABLE void playDetails();
    Q_INVOKABLE void closeDetails() { close(m_detailsContent); }
    // The item menu of a content list row.
    Q_INVOKABLE void showItemMenu(int row);
    Q_INVOKABLE void toggleMenuFavorite();
    Q_INVOKABLE void closeMenu() { close(m_menuContent); }

Q_SIGNALS:
    void changed();
    // "Legendas e Áudio": the player's audio and subtitle menu should open.
    void optionsRequested();

private:
    [[nodiscard]] ContentItem focusedItem() const;
    [[nodiscard]] ContentItem selectedItem() const;
    // Whether the item is what the player shows, judged with the given content type.
    [[nodiscard]] bool isPlaying(const ContentItem &item, ContentType type) const;
    // The play button: full screen for what plays, otherwise playback of the item. The portrait bar
    // judges "playing" by the type of what plays, the landscape bar by the item's own type.
    void playOrEnterFullScreen(const ContentItem &item, bool byCurrentType);
    // Closes the dialog or menu showing that item and hands the item back.
    ContentItem close(ContentItem &shown);
    // The guide of a channel for live entries, the details for every other type.
    void showInformation(const ContentItem &item, ContentType type);

    ContentActionsNeighbours m_neighbours;
    ContentItem m_detailsContent;
    ContentItem m_menuContent;
    QTimer m_inputsChanged;
};

} // namespace velmora
