/*
 * Turns client states and disconnect causes into fixed text, one switch per enum, with no shared
 * state and no required order of calls.
 */
#include "realtime/ClientState.h"

namespace realtime {

// The result points to a string literal, so it stays valid for the whole run and the caller must
// not free it.
const char* ToString(ClientState state) {
    switch (state) {
        case ClientState::Disconnected:
            return "Disconnected";
        case ClientState::ConnectingToNameServer:
            return "ConnectingToNameServer";
        case ClientState::ConnectedToNameServer:
            return "ConnectedToNameServer";
        case ClientState::ConnectingToMasterServer:
            return "ConnectingToMasterServer";
        case ClientState::ConnectedToMasterServer:
            return "ConnectedToMasterServer";
        case ClientState::JoiningLobby:
            return "JoiningLobby";
        case ClientState::JoinedLobby:
            return "JoinedLobby";
        case ClientState::Joining:
            return "Joining";
        case ClientState::Joined:
            return "Joined";
        case ClientState::Leaving:
            return "Leaving";
        case ClientState::Disconnecting:
            return "Disconnecting";
    }
    // Reached when the value matches no enumerator, such as a cast integer. The switch has no
    // default label, which lets compilers that check enum switches warn when a new state lacks a
    // case.
    return "Unknown";
}

// Same pattern as for states: a new cause needs its own case here, or it prints as the fallback.
const char* ToString(DisconnectCause cause) {
    switch (cause) {
        case DisconnectCause::None:
            return "None";
        case DisconnectCause::ClientDisconnect:
            return "ClientDisconnect";
        case DisconnectCause::InvalidAddress:
            return "InvalidAddress";
        case DisconnectCause::ConnectFailed:
            return "ConnectFailed";
        case DisconnectCause::Timeout:
            return "Timeout";
        case DisconnectCause::ConnectionLost:
            return "ConnectionLost";
        case DisconnectCause::Refused:
            return "Refused";
        case DisconnectCause::ServerError:
            return "ServerError";
        case DisconnectCause::ProtocolError:
            return "ProtocolError";
    }
    return "Unknown";
}

}  // namespace realtime
