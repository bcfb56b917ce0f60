#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"

namespace engine {

class Device;

// What the client asks of the platform it runs on, per device. Nothing leaves the process: an
// opened address is recorded (and announced, so the demo can print it).
class Application {
public:
    explicit Application(Device& device) : _device(&device) {}

    static Application& Current();
    static Application& Of(Device& device);

    // Opens a web page or a mail form: http, https and mailto addresses only. Anything else (a
    // file, another application's scheme, text with spaces or control characters) is refused
    // with a logged warning and false, because link addresses arrive in server messages.
    bool OpenURL(std::string_view url);
    const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }
    Event<const std::string&>& UrlOpened() { return _urlOpened; }

    // Starting another installed application is not possible here: logged, false.
    bool LaunchApplication(std::string_view packageId);
    const std::vector<std::string>& LaunchRequests() const { return _launchRequests; }

    // Ends the run (the device's quit: OnApplicationQuit, prefs saved).
    void Quit();

private:
    Device* _device;
    std::vector<std::string> _openedUrls;
    std::vector<std::string> _launchRequests;
    Event<const std::string&> _urlOpened;
};

}  // namespace engine
