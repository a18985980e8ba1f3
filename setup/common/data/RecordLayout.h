#pragma once
// The layout of a fixed-size record, stated once as a walk over its fields
// in the order they lie in its bytes:
//
//     template <class TIo>
//     static constexpr void Layout(TIo& io)
//     {
//         io.Counted(&TDirRecord::DirName, 47, "DirName");
//         io.Number(&TDirRecord::Flags, "Flags");
//     }
//
// The same walk gives the record's size at compile time (LayoutSize, which
// each record checks against its format's fixed size), reads a record
// (ReadLayout) and writes one (WriteLayout), so size, reader and writer can
// never disagree. Fields are little-endian; texts are bytes in the ANSI code
// page.
//
// Reading raises ERecordDamageError for a value no writer could have made;
// writing raises ERecordFieldError for a value that has no place in its
// field. Both name the field.

#include "Error.h"
#include "ZlibErrors.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

// A record holds a value that no writer could have made. To whoever reads
// the data it is as damaged as a stream that fails its checks, and it is
// reported with the same words wherever damaged data is caught.
class ERecordDamageError : public EZlibDataError {
public:
    explicit ERecordDamageError(std::string field) : Field(std::move(field)) {}
    std::string Field;
};

// A value to be written does not fit its field.
class ERecordFieldError : public EError {
public:
    ERecordFieldError(const std::string& field, const std::string& problem)
        : EError(field + ": " + problem), Field(field), Problem(problem)
    {}
    std::string Field;
    std::string Problem;
};

namespace RecordLayoutDetail {

template <class T>
void CheckNumberType()
{
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>, "a number field holds a fixed-width integer");
}

template <class T>
T GetLittleEndian(const uint8_t* bytes)
{
    using TUnsigned = std::make_unsigned_t<T>;
    TUnsigned value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        value = static_cast<TUnsigned>(value | static_cast<TUnsigned>(static_cast<TUnsigned>(bytes[i]) << (8 * i)));
    return static_cast<T>(value);
}

template <class T>
void PutLittleEndian(uint8_t* bytes, T value)
{
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// The stored value of an enumeration field; its values run from 0 upwards.
template <class T>
using TChoiceValue = std::enable_if_t<std::is_unsigned_v<std::underlying_type_t<T>>, std::underlying_type_t<T>>;

inline std::string TooLong(const char* what, size_t size, const std::string& limit)
{
    return std::string(what) + " of " + std::to_string(size) + " bytes is longer than " + limit;
}

} // namespace RecordLayoutDetail

// Adds up the room of every field; nothing is read or written.
template <class TRecord>
class TLayoutSizer {
public:
    template <class T>
    constexpr void Number(T TRecord::*, const char*)
    {
        Size += sizeof(T);
    }
    template <class T>
    constexpr void Choice(T TRecord::*, T, const char*)
    {
        Size += sizeof(T);
    }
    constexpr void Counted(std::string TRecord::*, size_t capacity, const char*) { Size += 1 + capacity; }
    constexpr void ZeroTerminated(std::string TRecord::*, size_t room, const char*) { Size += room; }
    constexpr void Binary(std::string TRecord::*, size_t gap, size_t capacity, const char*)
    {
        Size += 1 + gap + capacity;
    }
    template <size_t N>
    constexpr void Fixed(const std::array<uint8_t, N>&)
    {
        Size += N;
    }
    template <class TWalk>
    constexpr void Later(size_t room, TWalk)
    {
        Size += room;
    }

    size_t Size = 0;
};

template <class TRecord>
constexpr size_t LayoutSize()
{
    TLayoutSizer<TRecord> sizer;
    TRecord::Layout(sizer);
    return sizer.Size;
}

// Walks the fields of one record over its bytes. A field stated with Later
// is read only after all the others, since its shape may depend on a field
// that lies behind it (a registry value's data on its type).
template <class TRecord>
class TLayoutReader {
public:
    TLayoutReader(const uint8_t* bytes, TRecord& record) : Bytes(bytes), Subject(record) {}

    void ReadAll()
    {
        TRecord::Layout(*this);
        Position = 0;
        LaterPass = true;
        TRecord::Layout(*this);
    }

    const TRecord& Record() const { return Subject; }

    template <class T>
    void Number(T TRecord::*field, const char*)
    {
        RecordLayoutDetail::CheckNumberType<T>();
        if (const uint8_t* at = Take(sizeof(T)))
            Subject.*field = RecordLayoutDetail::GetLittleEndian<T>(at);
    }

    // An enumeration whose values run from 0 to `last`.
    template <class T>
    void Choice(T TRecord::*field, T last, const char* name)
    {
        using TValue = RecordLayoutDetail::TChoiceValue<T>;
        if (const uint8_t* at = Take(sizeof(T))) {
            TValue value = RecordLayoutDetail::GetLittleEndian<TValue>(at);
            if (value > static_cast<TValue>(last))
                throw ERecordDamageError(name);
            Subject.*field = static_cast<T>(value);
        }
    }

    // A length byte and `capacity` bytes of room; the text holds no zero.
    void Counted(std::string TRecord::*field, size_t capacity, const char* name)
    {
        if (const uint8_t* at = Take(1 + capacity)) {
            size_t length = at[0];
            if (length > capacity || std::find(at + 1, at + 1 + length, 0) != at + 1 + length)
                throw ERecordDamageError(name);
            (Subject.*field).assign(reinterpret_cast<const char*>(at + 1), length);
        }
    }

    // A text ending at the first zero byte or at the end of its room.
    void ZeroTerminated(std::string TRecord::*field, size_t room, const char*)
    {
        if (const uint8_t* at = Take(room))
            (Subject.*field).assign(reinterpret_cast<const char*>(at), std::find(at, at + room, 0) - at);
    }

    // A length byte, `gap` unused bytes and `capacity` bytes of any value.
    void Binary(std::string TRecord::*field, size_t gap, size_t capacity, const char* name)
    {
        if (const uint8_t* at = Take(1 + gap + capacity)) {
            size_t length = at[0];
            if (length > capacity)
                throw ERecordDamageError(name);
            (Subject.*field).assign(reinterpret_cast<const char*>(at + 1 + gap), length);
        }
    }

    template <size_t N>
    void Fixed(const std::array<uint8_t, N>& expected)
    {
        if (const uint8_t* at = Take(N); at && !std::equal(expected.begin(), expected.end(), at))
            throw ERecordDamageError("marker");
    }

    template <class TWalk>
    void Later(size_t room, TWalk walk)
    {
        size_t start = Position;
        Position += room;
        if (!LaterPass || InsideLater)
            return;
        Position = start;
        InsideLater = true;
        walk(*this);
        InsideLater = false;
        Position = start + room;
    }

private:
    // The field's bytes when it is read in this pass, else null; either way
    // the walk moves past it.
    const uint8_t* Take(size_t size)
    {
        const uint8_t* at = Bytes + Position;
        Position += size;
        return LaterPass == InsideLater ? at : nullptr;
    }

    const uint8_t* Bytes;
    TRecord& Subject;
    size_t Position = 0;
    bool LaterPass = false;
    bool InsideLater = false;
};

// Fills every byte of the record, unused room with zeros, so that equal
// records give equal bytes.
template <class TRecord>
class TLayoutWriter {
public:
    TLayoutWriter(const TRecord& record, uint8_t* bytes) : Subject(record), Bytes(bytes)
    {
        std::fill_n(Bytes, LayoutSize<TRecord>(), 0);
    }

    void WriteAll() { TRecord::Layout(*this); }

    const TRecord& Record() const { return Subject; }

    template <class T>
    void Number(T TRecord::*field, const char*)
    {
        RecordLayoutDetail::CheckNumberType<T>();
        RecordLayoutDetail::PutLittleEndian(Take(sizeof(T)), Subject.*field);
    }

    template <class T>
    void Choice(T TRecord::*field, T last, const char* name)
    {
        using TValue = RecordLayoutDetail::TChoiceValue<T>;
        auto value = static_cast<TValue>(Subject.*field);
        if (value > static_cast<TValue>(last))
            throw ERecordFieldError(name, "unknown value " + std::to_string(+value));
        RecordLayoutDetail::PutLittleEndian(Take(sizeof(T)), value);
    }

    void Counted(std::string TRecord::*field, size_t capacity, const char* name)
    {
        const std::string& text = Subject.*field;
        CheckText(text, capacity, name);
        uint8_t* at = Take(1 + capacity);
        at[0] = static_cast<uint8_t>(text.size());
        std::copy(text.begin(), text.end(), at + 1);
    }

    void ZeroTerminated(std::string TRecord::*field, size_t room, const char* name)
    {
        const std::string& text = Subject.*field;
        CheckText(text, room, name);
        std::copy(text.begin(), text.end(), Take(room));
    }

    void Binary(std::string TRecord::*field, size_t gap, size_t capacity, const char* name)
    {
        const std::string& data = Subject.*field;
        if (data.size() > capacity)
            throw ERecordFieldError(name,
                                    RecordLayoutDetail::TooLong("binary value", data.size(), std::to_string(capacity)));
        uint8_t* at = Take(1 + gap + capacity);
        at[0] = static_cast<uint8_t>(data.size());
        std::copy(data.begin(), data.end(), at + 1 + gap);
    }

    template <size_t N>
    void Fixed(const std::array<uint8_t, N>& bytes)
    {
        std::copy(bytes.begin(), bytes.end(), Take(N));
    }

    template <class TWalk>
    void Later(size_t room, TWalk walk)
    {
        size_t end = Position + room;
        walk(*this);
        if (Position > end)
            throw EError("a field stated with Later outgrows its room");
        Position = end;
    }

private:
    uint8_t* Take(size_t size)
    {
        uint8_t* at = Bytes + Position;
        Position += size;
        return at;
    }

    static void CheckText(const std::string& text, size_t capacity, const char* name)
    {
        if (text.size() > capacity)
            throw ERecordFieldError(
                name, RecordLayoutDetail::TooLong("text", text.size(), "the field's " + std::to_string(capacity)));
        if (text.find('\0') != std::string::npos)
            throw ERecordFieldError(name, "text contains a zero byte");
    }

    const TRecord& Subject;
    uint8_t* Bytes;
    size_t Position = 0;
};

// Compares two records field by field, as far as their layout holds them:
// records are equal exactly when they are written to equal bytes.
template <class TRecord>
class TLayoutComparer {
public:
    TLayoutComparer(const TRecord& a, const TRecord& b) : A(a), B(b) {}

    bool CompareAll()
    {
        TRecord::Layout(*this);
        return Equal;
    }

    const TRecord& Record() const { return A; }

    template <class T>
    void Number(T TRecord::*field, const char*)
    {
        Compare(field);
    }
    template <class T>
    void Choice(T TRecord::*field, T, const char*)
    {
        Compare(field);
    }
    void Counted(std::string TRecord::*field, size_t, const char*) { Compare(field); }
    void ZeroTerminated(std::string TRecord::*field, size_t, const char*) { Compare(field); }
    void Binary(std::string TRecord::*field, size_t, size_t, const char*) { Compare(field); }
    template <size_t N>
    void Fixed(const std::array<uint8_t, N>&)
    {}
    // A's shape decides; a different shape in B differs in the field that
    // decides it.
    template <class TWalk>
    void Later(size_t, TWalk walk)
    {
        walk(*this);
    }

private:
    template <class T>
    void Compare(T TRecord::*field)
    {
        Equal = Equal && A.*field == B.*field;
    }

    const TRecord& A;
    const TRecord& B;
    bool Equal = true;
};

// Whether TRecord states its layout.
template <class TRecord, class = void>
inline constexpr bool HasLayout = false;
template <class TRecord>
inline constexpr bool HasLayout<TRecord, decltype(TRecord::Layout(std::declval<TLayoutSizer<TRecord>&>()))> = true;

template <class TRecord, std::enable_if_t<HasLayout<TRecord>, int> = 0>
bool operator==(const TRecord& a, const TRecord& b)
{
    return TLayoutComparer<TRecord>(a, b).CompareAll();
}

template <class TRecord, std::enable_if_t<HasLayout<TRecord>, int> = 0>
bool operator!=(const TRecord& a, const TRecord& b)
{
    return !(a == b);
}

// `bytes` holds LayoutSize<TRecord>() bytes.
template <class TRecord>
void ReadLayout(const uint8_t* bytes, TRecord& record)
{
    // Fields the layout leaves out (a value data the type does not use) come
    // out empty, never left over from what the record held before.
    record = TRecord();
    TLayoutReader<TRecord>(bytes, record).ReadAll();
}

template <class TRecord>
void WriteLayout(const TRecord& record, uint8_t* bytes)
{
    TLayoutWriter<TRecord>(record, bytes).WriteAll();
}
