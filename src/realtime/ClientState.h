#pragma once

namespace realtime {

// Where a client stands on the road from no connection to a room and back.
enum class ClientState {
    Disconnected,
    ConnectingToNameServer,
    ConnectedToNameServer,
    ConnectingToMasterServer,
    ConnectedToMasterServer,
    JoiningLobby,
    JoinedLobby,
    Joining,
    Joined,
    Leaving,
    Disconnecting,
};

// The enumerator's name, e.g. "JoinedLobby".
const char* ToString(ClientState state);

// Why the last connection ended.
enum class DisconnectCause {
    None,
    ClientDisconnect,  // Disconnect() was called
    InvalidAddress,    // the address or name server setting does not parse
    ConnectFailed,     // no TCP connection could be made
    Timeout,           // nothing heard within the disconnect time-out
    ConnectionLost,    // the server or the network closed the connection
    Refused,           // the server refused the hello (version, application)
    ServerError,       // the server ended the connection with an error
    ProtocolError,     // the server sent what we cannot read
};

const char* ToString(DisconnectCause cause);

}  // namespace realtime
