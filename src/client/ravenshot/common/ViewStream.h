#pragma once

#include <cstddef>
#include <optional>

#include "realtime/Value.h"

// The values a networked view writes on its owner and reads on the other client, in order.
class ViewStream {
public:
    explicit ViewStream(bool writing, realtime::Array values = {}) : _writing(writing), _values(std::move(values)) {}

    bool IsWriting() const { return _writing; }
    void SendNext(realtime::Value value) { _values.push_back(std::move(value)); }
    // None past the end.
    const realtime::Value* ReceiveNext() { return _next < _values.size() ? &_values[_next++] : nullptr; }
    const realtime::Array& Values() const { return _values; }

private:
    bool _writing;
    realtime::Array _values;
    std::size_t _next = 0;
};

// A component whose state a networked view streams (see NetworkedView).
class IViewStreamed {
public:
    virtual ~IViewStreamed() = default;
    virtual void OnSerializeView(ViewStream& stream) = 0;
    // Whether this client owns the view, and so writes rather than reads.
    virtual void SetIsMine(bool mine) = 0;
    // The view changed hands: what was received before is stale.
    virtual void OnOwnerChanged() {}
};
