#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

// A value of one of the game's enumerations carried by a message, tagged with its type.
struct EnumArg {
    const void* type = nullptr;
    int32_t value = 0;
};

template <class E>
const void* EnumTypeTag() {
    static const char tag = 0;
    return &tag;
}

using MsgValue = std::variant<int32_t, int64_t, float, double, bool, std::string, glm::vec3, EnumArg>;

// Raised when a handler reads an argument that is missing or of another type: a programming error that
// ends the handler and the rest of that dispatch.
class MsgArgError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The ordered argument list of a message. Up to four arguments live inline, without heap allocation.
class MsgArgs {
public:
    static constexpr size_t kInline = 4;

    MsgArgs() = default;
    template <class... A>
    static MsgArgs Of(A&&... args) {
        MsgArgs list;
        (list.Add(std::forward<A>(args)), ...);
        return list;
    }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const MsgValue& operator[](size_t i) const { return i < kInline ? m_inline[i] : m_more[i - kInline]; }

    void Push(MsgValue value) {
        if (m_size < kInline) {
            m_inline[m_size] = std::move(value);
        } else {
            m_more.push_back(std::move(value));
        }
        ++m_size;
    }
    template <class A>
    void Add(A&& arg) {
        using D = std::decay_t<A>;
        if constexpr (std::is_enum_v<D>) {
            Push(EnumArg{EnumTypeTag<D>(), static_cast<int32_t>(arg)});
        } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
            Push(std::string(arg));
        } else {
            Push(MsgValue(std::forward<A>(arg)));
        }
    }

    // The argument at `index` read as T; throws MsgArgError when it is missing or of another type.
    template <class T>
    T Get(size_t index) const {
        if (index >= m_size) throw MsgArgError("message argument " + std::to_string(index) + " is missing");
        const MsgValue& v = (*this)[index];
        if constexpr (std::is_enum_v<T>) {
            const EnumArg* e = std::get_if<EnumArg>(&v);
            if (!e || e->type != EnumTypeTag<T>()) Mismatch(index);
            return static_cast<T>(e->value);
        } else {
            const T* t = std::get_if<T>(&v);
            if (!t) Mismatch(index);
            return *t;
        }
    }
    const std::string& GetString(size_t index) const {
        if (index >= m_size) throw MsgArgError("message argument " + std::to_string(index) + " is missing");
        const std::string* s = std::get_if<std::string>(&(*this)[index]);
        if (!s) Mismatch(index);
        return *s;
    }

private:
    [[noreturn]] static void Mismatch(size_t index) {
        throw MsgArgError("message argument " + std::to_string(index) + " has another type");
    }

    MsgValue m_inline[kInline];
    std::vector<MsgValue> m_more;
    size_t m_size = 0;
};
