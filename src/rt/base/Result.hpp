#pragma once
#include <cassert>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace velmora::rt {

// Why an operation failed: a kind a caller can branch on and a message for people.
struct Error {
    enum class Code {
        Invalid,    // the arguments or the input are not acceptable
        Parse,      // a text or a file does not parse
        State,      // the object is not in a state that allows the call
        Io,         // reading or writing failed
        NotFound,   // the thing named does not exist
        Duplicate,  // the name is already taken
        Ambiguous,  // the name fits more than one thing
        Timeout,    // it did not happen in time
    };
    Code code = Code::Invalid;
    std::string message;

    bool operator==(const Error&) const = default;
};

// The outcome of an operation that can fail: a value, or an Error. There is deliberately no
// conversion to bool (ok() says which), so a result is never mistaken for an error flag.
//
//   Result<int> r = parsePort(text);
//   if (!r.ok()) return r.error();      // an Error converts into any Result
//   use(*r);
template <class T>
class [[nodiscard]] Result {
public:
    using value_type = T;

    Result(T value) : m_v(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : m_v(std::in_place_index<1>, std::move(error)) {}

    static Result failure(Error::Code code, std::string message) { return Error{code, std::move(message)}; }

    bool ok() const { return m_v.index() == 0; }

    // The value; only when ok().
    T& value() & { return check(), std::get<0>(m_v); }
    const T& value() const& { return check(), std::get<0>(m_v); }
    T&& value() && { return check(), std::get<0>(std::move(m_v)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    template <class U>
    T valueOr(U&& fallback) const& {
        return ok() ? std::get<0>(m_v) : static_cast<T>(std::forward<U>(fallback));
    }

    // The error; only when !ok().
    const Error& error() const { return checkError(), std::get<1>(m_v); }
    // The error's message, or an empty text when ok().
    const std::string& message() const {
        static const std::string none;
        return ok() ? none : std::get<1>(m_v).message;
    }

private:
    void check() const { assert(ok() && "Result::value() of a failed result"); }
    void checkError() const { assert(!ok() && "Result::error() of a successful result"); }
    std::variant<T, Error> m_v;
};

// An operation that gives nothing back but can fail.
template <>
class [[nodiscard]] Result<void> {
public:
    using value_type = void;

    Result() = default;
    Result(Error error) : m_error(std::move(error)), m_failed(true) {}

    static Result success() { return {}; }
    static Result failure(Error::Code code, std::string message) { return Error{code, std::move(message)}; }

    bool ok() const { return !m_failed; }
    const Error& error() const {
        assert(m_failed && "Result::error() of a successful result");
        return m_error;
    }
    const std::string& message() const { return m_error.message; }

private:
    Error m_error;
    bool m_failed = false;
};

}  // namespace velmora::rt
