#pragma once

#include "models/mapped_vector.h"
#include "models/text_arena.h"

#include <QList>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>

namespace velmora {

// A delivered list of catalogue records (Channel, VodItem, SeriesItem) in the storage built for
// big lists: compact records (Item::Record, offsets into one TextArena) in one mapped block. Copies
// share the storage. Reading an item builds its QString form, so only what is shown, played or
// stored pays for strings; search, sort and counts read the texts in place.
template<class Item>
class RecordList
{
public:
    using Record = typename Item::Record;

    // Builds a list of known records; the texts they point to must be in texts.
    class Builder
    {
    public:
        explicit Builder(size_t expectedRecords = 0, size_t expectedTextBytes = 0)
        {
            m_records->reserve(expectedRecords);
            m_texts->reserve(expectedTextBytes);
        }
        [[nodiscard]] TextArena &texts() { return *m_texts; }
        [[nodiscard]] const TextArena &texts() const { return *m_texts; }
        void append(const Record &record) { m_records->push_back(record); }
        // The records appended so far, to be completed in place (a playlist read in pieces numbers
        // its repeated ids once every piece is in).
        [[nodiscard]] std::span<Record> records() { return {m_records->data(), m_records->size()}; }
        // count records more at the end, written in place (threads may fill parts of them side by side).
        void addRoom(size_t count) { m_records->grow(count); }
        void append(const Item &item) { m_records->push_back(item.storeIn(*m_texts)); }
        [[nodiscard]] RecordList finish() &&
        {
            m_texts->squeeze();
            m_records->shrinkToFit();
            return RecordList(std::move(m_texts), std::move(m_records));
        }

    private:
        std::shared_ptr<TextArena> m_texts = std::make_shared<TextArena>();
        std::shared_ptr<MappedVector<Record>> m_records = std::make_shared<MappedVector<Record>>();
    };

    // Reads the items one by one, building each.
    class const_iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Item;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = Item;

        const_iterator(const RecordList *list, qsizetype index) : m_list(list), m_index(index) {}
        [[nodiscard]] Item operator*() const { return m_list->at(m_index); }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        [[nodiscard]] bool operator==(const const_iterator &other) const { return m_index == other.m_index; }

    private:
        const RecordList *m_list;
        qsizetype m_index;
    };

    RecordList() = default;
    RecordList(std::initializer_list<Item> items) : RecordList(QList<Item>(items)) {}
    explicit RecordList(const QList<Item> &items)
    {
        Builder builder(size_t(items.size()));
        for (const Item &item : items)
            builder.append(item);
        *this = std::move(builder).finish();
    }

    [[nodiscard]] qsizetype size() const { return m_records ? qsizetype(m_records->size()) : 0; }
    [[nodiscard]] bool isEmpty() const { return size() == 0; }
    [[nodiscard]] Item at(qsizetype index) const { return Item::fromRecord(record(index), *m_texts); }
    [[nodiscard]] Item operator[](qsizetype index) const { return at(index); }
    [[nodiscard]] Item first() const { return at(0); }
    [[nodiscard]] const_iterator begin() const { return {this, 0}; }
    [[nodiscard]] const_iterator end() const { return {this, size()}; }

    // The bytes the list's storage holds: its records and its texts (shared with lists selected from it).
    [[nodiscard]] size_t storageBytes() const
    {
        return m_records ? m_records->size() * sizeof(Record) + m_texts->size() : 0;
    }

    [[nodiscard]] const Record &record(qsizetype index) const { return (*m_records)[size_t(index)]; }
    // A text of a record in place, as UTF-8.
    [[nodiscard]] std::string_view view(TextRef ref) const { return m_texts->view(ref); }

    // The records at the given positions, in that order, sharing this list's texts.
    template<class Positions>
    [[nodiscard]] RecordList select(const Positions &positions) const
    {
        auto records = std::make_shared<MappedVector<Record>>();
        records->reserve(size_t(std::size(positions)));
        for (const auto position : positions)
            records->push_back(record(qsizetype(position)));
        records->shrinkToFit();
        return RecordList(m_texts, std::move(records));
    }
    // count records from position on (all the rest when count is negative), like QList::mid.
    [[nodiscard]] RecordList mid(qsizetype position, qsizetype count = -1) const
    {
        const qsizetype end = count < 0 ? size() : std::min(size(), position + count);
        QList<qsizetype> positions;
        for (qsizetype index = position; index < end; ++index)
            positions.append(index);
        return select(positions);
    }
    // A list of another kind of records over this list's texts, which those records point into (the
    // movies of a playlist are its entries read as movies).
    template<class Other>
    [[nodiscard]] RecordList<Other> sharingTexts(std::shared_ptr<MappedVector<typename Other::Record>> records) const
    {
        records->shrinkToFit();
        return RecordList<Other>(m_texts, std::move(records));
    }
    [[nodiscard]] QList<Item> toList() const
    {
        QList<Item> items;
        items.reserve(size());
        for (Item item : *this)
            items.append(std::move(item));
        return items;
    }

private:
    template<class>
    friend class RecordList;

    RecordList(std::shared_ptr<const TextArena> texts, std::shared_ptr<const MappedVector<Record>> records)
        : m_texts(std::move(texts)), m_records(std::move(records))
    {
    }

    std::shared_ptr<const TextArena> m_texts;
    std::shared_ptr<const MappedVector<Record>> m_records;
};

} // namespace velmora
