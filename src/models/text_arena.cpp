#include "models/text_arena.h"

#include "core/failure.h"
#include "models/short_text.h"

#include <cstring>

namespace velmora {

namespace {

// Offsets are 32 bits: far above any answer the downloads accept.
void checkArenaSize(size_t bytes)
{
    if (bytes >= TextRef::absentOffset)
        throw Failure(QStringLiteral("Lista grande demais"));
}

} // namespace

TextRef TextArena::add(std::string_view bytes)
{
    checkArenaSize(m_size + bytes.size());
    if (m_size + bytes.size() > m_buffer.capacity())
        m_buffer.reserve(m_size + bytes.size());
    const TextRef ref{std::uint32_t(m_size), std::uint32_t(bytes.size())};
    if (!bytes.empty())
        std::memcpy(m_buffer.data() + m_size, bytes.data(), bytes.size());
    m_size += bytes.size();
    return ref;
}

std::uint32_t TextArena::take(TextArena &&other)
{
    const size_t start = MappedBuffer::pageRounded(m_size);
    checkArenaSize(start + other.m_size);
    if (start + other.m_size > m_buffer.capacity())
        m_buffer.reserve(start + other.m_size);
    m_buffer.takePages(std::move(other.m_buffer), other.m_size, start);
    m_size = start + other.m_size;
    other.m_size = 0;
    other.m_shared = {};
    return std::uint32_t(start);
}

TextRef TextArena::store(const QString &text)
{
    if (text.isNull())
        return {};
    const QByteArray utf8 = text.toUtf8();
    return add({utf8.constData(), size_t(utf8.size())});
}

TextRef TextArena::store(const std::optional<QString> &text)
{
    return text ? store(*text) : TextRef();
}

TextRef TextArena::addShared(std::string_view bytes)
{
    TextRef &slot = m_shared[shortTextHash(bytes) % m_shared.size()];
    if (!slot.isAbsent() && sameShortText(view(slot), bytes))
        return slot;
    slot = add(bytes);
    return slot;
}

QString TextArena::text(TextRef ref) const
{
    if (ref.isAbsent())
        return QString();
    // Read as the decoders always read texts, so a present empty text stays distinct from a null one.
    const char *bytes = m_buffer.data() ? m_buffer.data() + ref.offset : "";
    return QString::fromUtf8(bytes, qsizetype(ref.size));
}

std::optional<QString> TextArena::optionalText(TextRef ref) const
{
    if (ref.isAbsent())
        return std::nullopt;
    return text(ref);
}

} // namespace velmora
