/*
 * Checks on each update which client the match room uses, rebinds when it changes and, while this
 * side owns the view, sends the components' values at a limited rate. Incoming states go from the
 * subscription made in Attach to Receive, which hands the list to the same OnSerializeView methods
 * in reading mode. Values carry no component name, so both devices need the same streamed
 * components in the same order.
 */
#include "client/ravenshot/common/NetworkedView.h"

#include "client/ravenshot/app/MainSceneManager.h"
#include "client/ravenshot/common/ViewStream.h"
#include "client/ravenshot/match/MatchRoom.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "realtime/NetworkView.h"

namespace {
template <class F>
void ForEachStreamed(engine::GameObject& object, F&& f) {
    for (engine::Component* component : object.GetComponents<engine::Component>()) {
        if (auto* streamed = dynamic_cast<IViewStreamed*>(component)) f(*streamed);
    }
}
}  // namespace

NetworkedView::NetworkedView() = default;
NetworkedView::~NetworkedView() = default;

bool NetworkedView::IsMine() const { return _view && _view->IsMine(); }

void NetworkedView::OnDestroy() {
    // The handlers capture this and hang on the view's events, so the subscriptions are released
    // before the view.
    _states.Reset();
    _owner.Reset();
    _view.reset();
}

void NetworkedView::Attach(realtime::Client* client) {
    _states.Reset();
    _owner.Reset();
    _view.reset();
    _client = client;
    // Starting from false makes an owned view count as a change in the next update inside a room,
    // which then tells the components through SetIsMine.
    _mine = false;
    if (client == nullptr || !realtime::IsViewId(ViewId)) return;
    _view = std::make_unique<realtime::NetworkView>(*client, ViewId);
    _states =
        _view->StateReceived.Add([this](std::int32_t sender, const realtime::Value& state) { Receive(sender, state); });
    _owner = _view->OwnerChanged.Add([this](std::int32_t, std::int32_t) {
        ForEachStreamed(GetGameObject(), [](IViewStreamed& s) { s.OnOwnerChanged(); });
    });
}

void NetworkedView::Update() {
    if (!MainSceneManager::Online()) return;
    realtime::Client* client = MatchRoom::Client();
    if (client != _client) Attach(client);
    // A null client leaves _view empty, so the first test also guards the InRoom call.
    if (!_view || !client->InRoom()) return;
    const bool mine = _view->IsMine();
    if (mine != _mine) {
        _mine = mine;
        _sinceSend = 0;
        ForEachStreamed(GetGameObject(), [mine](IViewStreamed& s) { s.SetIsMine(mine); });
    }
    if (!mine) return;
    // Ticks count real time: a paused match still shows the other device where the view is.
    _sinceSend += GetDevice().Time().UnscaledDeltaTime();
    // The default rate of 10 gives 0.1 s; a rate of zero or less falls back to the same interval.
    const double interval = SendRate > 0 ? 1.0 / SendRate : 0.1;
    // The 1e-9 absorbs rounding in the summed frame times. Until one send has succeeded the
    // interval is not awaited, so the attempt is repeated on each update.
    if (_sinceSend + 1e-9 < interval && _sent > 0) return;
    // The overshoot is dropped, not carried over: with frames of 0.03 s a state goes out every
    // 0.12 s.
    _sinceSend = 0;
    Send();
}

void NetworkedView::Send() {
    ViewStream stream(true);
    ForEachStreamed(GetGameObject(), [&](IViewStreamed& s) { s.OnSerializeView(stream); });
    if (stream.Values().empty()) return;
    if (_view->Send(realtime::Value(stream.Values()))) ++_sent;
}

void NetworkedView::Receive(std::int32_t sender, const realtime::Value& state) {
    // The room delivers only the owner's states; one that is not a list of values is no state.
    const auto* values = state.TryGet<realtime::Array>();
    if (values == nullptr || !MainSceneManager::Online() || _view == nullptr || sender != _view->Owner()) {
        ++_dropped;
        GetDevice().Log().Warning("view " + std::to_string(ViewId) +
                                  ": a state that is not its owner's list is dropped");
        return;
    }
    ++_read;
    ViewStream stream(false, *values);
    ForEachStreamed(GetGameObject(), [&](IViewStreamed& s) { s.OnSerializeView(stream); });
}
