// parseM3UContent: a big playlist cut at entries, its pieces read side by side and joined.
#include "services/m3u_parser.h"
#include "services/m3u_piece.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <exception>
#include <latch>
#include <memory>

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

// The threads that read pieces, apart from the one that asked for the parse; none of them ever
// waits for another, so parses side by side cannot hold each other up for good.
QThreadPool &pieceReaders()
{
    static QThreadPool pool;
    return pool;
}

// Reads the pieces side by side. Each thread, the calling one too, takes the next piece nobody has
// taken: a pool busy with another parse slows this one down but never holds it up. A piece's
// failure (a list too big for its arena) is the parse's.
std::vector<M3UPiece> readPieces(std::vector<std::string_view> bodies)
{
    struct Work
    {
        explicit Work(std::vector<std::string_view> bodies)
            : bodies(std::move(bodies)), pieces(this->bodies.size()), failures(this->bodies.size()), done(ptrdiff_t(this->bodies.size()))
        {
        }
        std::vector<std::string_view> bodies;
        std::vector<M3UPiece> pieces;
        std::vector<std::exception_ptr> failures;
        std::atomic<size_t> next{0};
        std::latch done;
    };
    // Shared with the helpers, which may start after the parse is over and then find nothing to take.
    const auto work = std::make_shared<Work>(std::move(bodies));
    const auto readNext = [work] {
        for (size_t piece = work->next++; piece < work->bodies.size(); piece = work->next++) {
            try {
                work->pieces[piece] = readM3UPiece(work->bodies[piece]);
            } catch (...) {
                work->failures[piece] = std::current_exception();
            }
            work->done.count_down();
        }
    };
    for (size_t helper = 1; helper < work->bodies.size(); ++helper)
        pieceReaders().start(readNext);
    readNext();
    work->done.wait();
    for (const std::exception_ptr &failure : work->failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
    return std::move(work->pieces);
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
    std::vector<std::string_view> bodies = bodyPieces(utf8, split.piecesFor(utf8.size()));
    if (bodies.size() == 1) {
        std::vector<M3UPiece> pieces;
        pieces.push_back(readM3UPiece(utf8));
        return joinM3UPieces(std::move(pieces));
    }
    return joinM3UPieces(readPieces(std::move(bodies)));
}

} // namespace velmora
