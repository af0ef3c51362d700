#pragma once
// What a button, slider or toggle does when used: the operations bound in data (a list of BoundCall) and
// listeners added from code. UIEvent<> for clicks, UIEvent<float> for a slider, UIEvent<bool> for a toggle.
// In data the event is the list: "onClick": [{"target": {"ref": 3}, "operation": "Play"}].
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/ui/BoundCall.h"

namespace engine {

template <class... A>
class UIEvent {
    static_assert(sizeof...(A) <= 1, "a UI event passes at most one value");

public:
    using Listener = std::function<void(A...)>;

    std::vector<BoundCall> calls;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    // Bound operations first, in data order, then listeners in the order they were added. Copies guard against
    // a call that changes the lists.
    void Invoke(A... values) const {
        const Arg value = ToArg(values...);
        const auto boundCalls = calls;
        for (const BoundCall& call : boundCalls) call.Invoke(value);
        const auto listeners = listeners_;
        for (const auto& l : listeners) l.second(values...);
    }

private:
    static Arg ToArg() { return {}; }
    template <class V>
    static Arg ToArg(V v) {
        if constexpr (std::is_same_v<V, bool>) return Arg{v ? 1 : 0};
        else if constexpr (std::is_integral_v<V>) return Arg{static_cast<int>(v)};
        else if constexpr (std::is_floating_point_v<V>) return Arg{static_cast<float>(v)};
        else return Arg{std::string(v)};
    }

    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

template <class... A>
struct FieldCodec<UIEvent<A...>> {
    static void Read(const json& j, UIEvent<A...>& out, FieldReader& r) {
        if (!j.is_array()) r.place.Fail("expected a list of bound operations");
        out.calls.clear();
        out.calls.resize(j.size());  // sized first: the deferred checks keep pointers into the list
        for (size_t i = 0; i < j.size(); ++i) BoundCall::Read(j[i], out.calls[i], r, sizeof...(A) > 0);
    }
};

}  // namespace engine
