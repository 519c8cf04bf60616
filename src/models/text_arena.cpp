#include "models/text_arena.h"

#include "core/failure.h"
#include "models/short_text.h"

#include <cstring>

namespace velmora {

TextRef TextArena::add(std::string_view bytes)
{
    const TextRef ref = addRoom(bytes.size());
    if (!bytes.empty())
        std::memcpy(m_buffer.data() + ref.offset, bytes.data(), bytes.size());
    return ref;
}

TextRef TextArena::addRoom(size_t bytes)
{
    // Offsets are 32 bits: far above any answer the downloads accept.
    if (m_size + bytes >= TextRef::absentOffset)
        throw Failure(QStringLiteral("Lista grande demais"));
    if (m_size + bytes > m_buffer.capacity())
        m_buffer.reserve(m_size + bytes);
    const TextRef ref{std::uint32_t(m_size), std::uint32_t(bytes)};
    m_size += bytes;
    return ref;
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
