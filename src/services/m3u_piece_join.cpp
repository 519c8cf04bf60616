#include "services/m3u_piece.h"

#include "models/json_text.h"

#include <string>

namespace velmora {

namespace {

TextRef rebased(TextRef ref, std::uint32_t base)
{
    return ref.isAbsent() ? ref : TextRef{ref.offset + base, ref.size};
}

// The pieces after the first, added to it one by one.
class PieceJoin
{
public:
    explicit PieceJoin(M3UPiece &first) : m_first(first), m_entries(first.channels.records().size()) {}

    // Takes the piece, which goes once added.
    void add(M3UPiece piece)
    {
        TextArena &pieceTexts = piece.channels.texts();
        const std::uint32_t base = texts().add(pieceTexts.view({0, std::uint32_t(pieceTexts.size())})).offset;
        const std::span<Channel::Record> records = piece.channels.records();
        for (Channel::Record &record : records) {
            for (TextRef *ref : {&record.id, &record.name, &record.url, &record.logo, &record.guideId,
                                 &record.catchupMode, &record.catchupSource})
                *ref = rebased(*ref, base);
            record.streamType = m_first.typeTexts[typeOf(piece, record.streamType)];
        }
        for (qsizetype group = 0; group < piece.groups.size(); ++group)
            addGroup(piece, group, records);
        for (const Channel::Record &record : records)
            m_first.channels.append(record);
        m_first.idHashes.insert(m_first.idHashes.end(), piece.idHashes.begin(), piece.idHashes.end());
        for (const QString &guide : piece.guideAddresses) {
            if (!m_first.guideAddresses.contains(guide))
                m_first.guideAddresses.append(guide);
        }
        m_entries += records.size();
    }

private:
    TextArena &texts() { return m_first.channels.texts(); }

    static size_t typeOf(const M3UPiece &piece, TextRef type)
    {
        return type == piece.typeTexts[0] ? 0 : type == piece.typeTexts[1] ? 1 : 2;
    }

    // The piece's group as a group of the whole playlist, found by its title or added as new.
    void addGroup(const M3UPiece &piece, qsizetype group, std::span<Channel::Record> records)
    {
        const std::string_view title = piece.channels.texts().view(piece.groupTexts[size_t(group)]);
        auto found = m_first.groupIndex.find(title);
        if (found == m_first.groupIndex.end()) {
            found = m_first.groupIndex.emplace(title, m_first.groups.size()).first;
            m_first.groups.append(M3UGroup{piece.groups[group].title, {}});
            m_first.groupTexts.push_back(texts().add(title));
        }
        const TextRef text = m_first.groupTexts[size_t(found->second)];
        QList<qsizetype> &entries = m_first.groups[found->second].entries;
        for (const qsizetype entry : piece.groups[group].entries) {
            records[size_t(entry)].group = records[size_t(entry)].category = text;
            entries.append(qsizetype(m_entries) + entry);
        }
    }

    M3UPiece &m_first;
    size_t m_entries;  // of the pieces added so far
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
    M3UPiece &first = pieces.front();
    size_t textBytes = 0;
    for (size_t piece = 1; piece < pieces.size(); ++piece)
        textBytes += pieces[piece].channels.texts().size();
    first.channels.texts().reserve(textBytes);
    PieceJoin join(first);
    for (size_t piece = 1; piece < pieces.size(); ++piece)
        join.add(std::move(pieces[piece]));
    M3UPlaylist playlist;
    playlist.ids = uniqueIds(first);
    playlist.groups = std::move(first.groups);
    playlist.guideAddresses = std::move(first.guideAddresses);
    playlist.channels = std::move(first.channels).finish();
    return playlist;
}

} // namespace velmora
