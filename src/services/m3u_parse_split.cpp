// parseM3UContent: a big playlist cut at entries, its pieces read side by side and joined.
#include "services/m3u_parser.h"
#include "services/m3u_piece.h"
#include "services/side_by_side.h"

#include <QThread>

#include <algorithm>

namespace velmora {

namespace {

constexpr std::string_view entryStart = "\n#EXTINF:";

// The body cut into about count pieces of similar size, each cut at the start of a line that
// begins with "#EXTINF:": every entry with its option lines and URL lies in one piece, and what the
// reader carries from line to line (an entry waiting for its URL line) starts afresh at such a line.
std::vector<std::string_view> bodyPieces(std::string_view body, size_t count)
{
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t piece = 1; piece < count; ++piece) {
        const size_t lineBreak = body.find(entryStart, std::max(start, body.size() / count * piece));
        if (lineBreak == std::string_view::npos)
            break;
        pieces.push_back(body.substr(start, lineBreak + 1 - start));
        start = lineBreak + 1;
    }
    pieces.push_back(body.substr(start));
    return pieces;
}

} // namespace

M3UParseSplit M3UParseSplit::forThisMachine()
{
    return {.maximumPieces = size_t(std::max(1, QThread::idealThreadCount()))};
}

size_t M3UParseSplit::piecesFor(size_t bodyBytes) const
{
    return std::clamp(bodyBytes / std::max<size_t>(minimumPieceBytes, 1), size_t(1), std::max<size_t>(maximumPieces, 1));
}

M3UPlaylist parseM3UContent(std::string_view utf8)
{
    return parseM3UContent(utf8, M3UParseSplit::forThisMachine());
}

M3UPlaylist parseM3UContent(std::string_view utf8, M3UParseSplit split)
{
    const std::vector<std::string_view> bodies = bodyPieces(utf8, split.piecesFor(utf8.size()));
    std::vector<M3UPiece> pieces(bodies.size());
    runSideBySide(bodies.size(), [&bodies, &pieces](size_t piece) { pieces[piece] = readM3UPiece(bodies[piece]); });
    return joinM3UPieces(std::move(pieces));
}

} // namespace velmora
