#include "services/m3u_piece.h"

#include "services/side_by_side.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace velmora {

namespace {

TextRef rebased(TextRef ref, std::uint32_t base)
{
    return ref.isAbsent() ? ref : TextRef{ref.offset + base, ref.size};
}

size_t typeOf(const M3UPiece &piece, TextRef type)
{
    return type == piece.typeTexts[0] ? 0 : type == piece.typeTexts[1] ? 1 : 2;
}

// Where a later piece goes in the first: its texts at base, its entries from firstEntry on.
struct Place
{
    std::uint32_t base{0};
    size_t firstEntry{0};
    std::vector<TextRef> groupTitles;  // the whole playlist's title text of each of its groups
};

// The later pieces put after the first one, in order: their texts join the first one's arena (by
// their pages, uncopied), room for their records is made, and the records are copied in side by side.
class PieceJoin
{
public:
    explicit PieceJoin(std::vector<M3UPiece> &pieces) : m_pieces(pieces), m_first(pieces.front()), m_places(pieces.size()) {}

    void join()
    {
        takeTexts();
        makeRoomForRecords();
        for (size_t piece = 1; piece < m_pieces.size(); ++piece)
            joinGroupsAndGuides(piece);
        runSideBySide(m_pieces.size() - 1, [this](size_t piece) { copyRecords(piece + 1); });
    }

private:
    TextArena &texts() { return m_first.channels.texts(); }

    void takeTexts()
    {
        if (m_pieces.size() == 1)
            return;
        // Room for every piece's texts, each from a page of its own, and for the ids that repeats
        // make longer (at most one more of each, with a number): all taken without growing again.
        size_t bytes = MappedBuffer::pageRounded(1);
        for (M3UPiece &piece : m_pieces)
            bytes += MappedBuffer::pageRounded(piece.channels.texts().size()) + piece.channels.texts().size() + 12 * piece.idHashes.size();
        texts().reserve(bytes);
        for (size_t piece = 1; piece < m_pieces.size(); ++piece)
            m_places[piece].base = texts().take(std::move(m_pieces[piece].channels.texts()));
    }

    void makeRoomForRecords()
    {
        size_t entries = m_first.idHashes.size();
        for (size_t piece = 1; piece < m_pieces.size(); ++piece) {
            m_places[piece].firstEntry = entries;
            entries += m_pieces[piece].idHashes.size();
        }
        m_first.channels.addRoom(entries - m_first.idHashes.size());
        m_records = m_first.channels.records().data();
        m_first.idHashes.resize(entries);
    }

    // The piece's groups as groups of the whole playlist, found by their title or added as new; and
    // its guides after those of the pieces before.
    void joinGroupsAndGuides(size_t index)
    {
        const M3UPiece &piece = m_pieces[index];
        Place &place = m_places[index];
        for (qsizetype group = 0; group < piece.groups.size(); ++group) {
            const TextRef pieceTitle = rebased(piece.groupTexts[size_t(group)], place.base);
            const std::string_view title = texts().view(pieceTitle);
            auto found = m_first.groupIndex.find(title);
            if (found == m_first.groupIndex.end()) {
                found = m_first.groupIndex.emplace(title, m_first.groups.size()).first;
                m_first.groups.append(M3UGroup{piece.groups[group].title, {}});
                m_first.groupTexts.push_back(pieceTitle);
            }
            place.groupTitles.push_back(m_first.groupTexts[size_t(found->second)]);
            QList<qsizetype> &entries = m_first.groups[found->second].entries;
            for (const qsizetype entry : piece.groups[group].entries)
                entries.append(qsizetype(place.firstEntry) + entry);
        }
        for (const QString &guide : piece.guideAddresses) {
            if (!m_first.guideAddresses.contains(guide))
                m_first.guideAddresses.append(guide);
        }
    }

    // Copies the piece's records, rebased, into the room made for them. The pieces go afterwards,
    // on one thread: their storage given back while the others copy stalled them all.
    void copyRecords(size_t index)
    {
        M3UPiece &piece = m_pieces[index];
        const Place &place = m_places[index];
        Channel::Record *records = m_records + place.firstEntry;
        for (const Channel::Record &from : piece.channels.records()) {
            Channel::Record &record = *records++;
            record = from;
            for (TextRef *ref : {&record.id, &record.name, &record.url, &record.logo, &record.guideId, &record.catchupMode,
                                 &record.catchupSource})
                *ref = rebased(*ref, place.base);
            record.streamType = m_first.typeTexts[typeOf(piece, from.streamType)];
        }
        for (qsizetype group = 0; group < piece.groups.size(); ++group) {
            for (const qsizetype entry : piece.groups[group].entries)
                m_records[place.firstEntry + size_t(entry)].group = m_records[place.firstEntry + size_t(entry)].category
                    = place.groupTitles[size_t(group)];
        }
        std::copy(piece.idHashes.begin(), piece.idHashes.end(), m_first.idHashes.begin() + ptrdiff_t(place.firstEntry));
    }

    std::vector<M3UPiece> &m_pieces;
    M3UPiece &m_first;
    std::vector<Place> m_places;
    Channel::Record *m_records{nullptr};  // the first entry's record, the later pieces' ones after it
};

// Every entry's id made unique in playlist order: the id, or for an exact repeat of an earlier entry
// the id with "_2", "_3", ...
M3UEntryIndex uniqueIds(M3UPiece &piece)
{
    TextArena &texts = piece.channels.texts();
    const std::span<Channel::Record> records = piece.channels.records();
    const auto idOf = [&texts, records](qsizetype position) { return texts.view(records[size_t(position)].id); };
    M3UEntryIndex index;
    index.reserve(records.size());
    // The slots a probe starts at lie all over the index: asked for well before they are read.
    constexpr size_t ahead = 16;
    for (size_t entry = 0; entry < records.size(); ++entry) {
        if (entry + ahead < records.size())
            index.prefetch(piece.idHashes[entry + ahead]);
        std::uint32_t hash = piece.idHashes[entry];
        const std::string_view plain = texts.view(records[entry].id);
        if (index.find(plain, hash, idOf) >= 0) {
            std::string id(plain);
            for (int repeat = 2; index.find(id, idOf) >= 0; ++repeat)
                id = std::string(plain) + '_' + std::to_string(repeat);
            hash = M3UEntryIndex::hashOf(id);
            records[entry].id = texts.add(id);
        }
        index.insert(hash, qsizetype(entry));
    }
    return index;
}

} // namespace

M3UPlaylist joinM3UPieces(std::vector<M3UPiece> pieces)
{
    PieceJoin(pieces).join();
    M3UPiece &first = pieces.front();
    M3UPlaylist playlist;
    playlist.ids = uniqueIds(first);
    playlist.groups = std::move(first.groups);
    playlist.guideAddresses = std::move(first.guideAddresses);
    playlist.channels = std::move(first.channels).finish();
    return playlist;
}

} // namespace velmora
