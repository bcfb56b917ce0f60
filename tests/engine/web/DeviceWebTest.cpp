/*
 * Checks web requests awaited from tasks on a device. A small coroutine awaits an operation and
 * writes the response to an outcome that the test owns, while the test alternates device frames
 * with polling of the client's sockets. The frame step is what hands a finished transfer back to
 * the task, so both halves are needed for progress.
 */
#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/Task.h"
#include "engine/web/DeviceWebClient.h"
#include "engine/web/RequestOperation.h"
#include "support/WebTestSupport.h"

namespace {

using engine::Device;
using engine::web::DeviceWebClient;
using engine::web::ErrorKind;
using engine::web::Response;

// Filled in by the task and read by the test. It must outlive the task, which holds only a pointer
// to it; a frame of -1 means that the task never resumed.
struct Outcome {
    bool finished = false;
    Response response;
    std::int64_t frame = -1;
};

// The operation is taken by value so that it lives in the coroutine's frame across the suspension.
// The finished flag is set last, so the response and frame number are complete by the time a loop
// sees it.
engine::Task Fetch(engine::web::RequestOperation operation, Device* device, Outcome* outcome) {
    outcome->response = co_await std::move(operation);
    outcome->frame = device->Time().FrameCount();
    outcome->finished = true;
}

// Steps frames of the manual clock until the task is done; between frames it waits on the
// client's sockets so the loop does not spin while loopback answers.
void StepUntilFinished(Device& device, const Outcome& outcome) {
    // The limit turns a request that never ends into a failed assertion in the caller instead of a
    // hang.
    for (int i = 0; i < 20000 && !outcome.finished; ++i) {
        device.Step();
        DeviceWebClient::Of(device).Poll(10);
    }
}

class DeviceWebTest : public ::testing::Test {
protected:
    // Declared before the device, so the device and its client are destroyed while the servers
    // still exist.
    support::TestServers servers;
    Device device;
};

TEST_F(DeviceWebTest, TaskAwaitsAGetAndAPost) {
    Outcome get;
    device.StartTask(Fetch(engine::web::Get(servers.PlainUrl("/hello")), &device, &get));
    auto request = engine::web::Request::Post(servers.TlsUrl("/echo"), "{\"n\":1}", "application/json");
    // The test server's certificate would not pass normal verification, so the validator accepts
    // it.
    request.validator = [](std::span<const std::uint8_t>) { return true; };
    Outcome post;
    device.StartTask(Fetch(engine::web::Send(std::move(request)), &device, &post));
    // Both requests are already running at this point. Waiting for the first also moves the second
    // along, so their order of completion does not matter.
    StepUntilFinished(device, get);
    StepUntilFinished(device, post);

    ASSERT_TRUE(get.finished);
    EXPECT_EQ(get.response.Text(), "hello");
    EXPECT_EQ(get.response.status, 200);
    ASSERT_TRUE(post.finished);
    EXPECT_FALSE(post.response.Failed()) << post.response.error;
    EXPECT_EQ(post.response.status, 201);
    EXPECT_EQ(post.response.Text(), "{\"n\":1}");
}

TEST_F(DeviceWebTest, FailureReachesTheTaskAsAnErrorResponse) {
    Outcome outcome;
    // The failure comes back as an ordinary response, so the task runs on to its end and nothing
    // is thrown through the await.
    device.StartTask(Fetch(engine::web::Get(servers.PlainUrl("/stall?token=abc"), {}, 0.3), &device, &outcome));
    StepUntilFinished(device, outcome);
    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.response.errorKind, ErrorKind::Timeout);
    EXPECT_TRUE(
        device.Log().Contains(engine::LogLevel::Warning, "web request to " + servers.PlainUrl("/stall") + " failed: "));
    // The warning names the URL only up to its path; the query may carry credentials and must stay
    // out of the log.
    EXPECT_FALSE(device.Log().Contains("token=abc"));
}

TEST_F(DeviceWebTest, TaskResumesInTheFrameWhosePickUpCompletedTheRequest) {
    Outcome outcome;
    device.StartTask(Fetch(engine::web::Get(servers.PlainUrl("/hello")), &device, &outcome));
    auto& client = DeviceWebClient::Of(device);
    // Starting the task runs it up to its first await, so the request is in flight before any
    // frame is stepped.
    ASSERT_EQ(client.InFlight(), 1u);
    for (int i = 0; i < 20000 && !outcome.finished; ++i) {
        // Polling comes first here, so that a transfer can finish between frames; the following
        // step must then both collect it and resume the task.
        client.Poll(10);
        device.Step();
        // Never a frame where the transfer has ended but the task has not yet seen it.
        EXPECT_EQ(client.InFlight() == 0, outcome.finished);
    }
    ASSERT_TRUE(outcome.finished);
    // The loop ends straight after the step that finished the task, so the current frame count is
    // still that of the resuming frame.
    EXPECT_EQ(outcome.frame, device.Time().FrameCount());
}

TEST_F(DeviceWebTest, StoppingTheTaskAbortsItsRequest) {
    Outcome outcome;
    auto handle = device.StartTask(Fetch(engine::web::Get(servers.PlainUrl("/stall")), &device, &outcome));
    // Waits until the server has really received the request, so that the stop hits a running
    // transfer and not one still waiting to connect.
    for (int i = 0; i < 20000 && servers.hits == 0; ++i) {
        device.Step();
        DeviceWebClient::Of(device).Poll(10);
    }
    ASSERT_EQ(servers.hits, 1);
    EXPECT_EQ(DeviceWebClient::Of(device).InFlight(), 1u);

    device.StopTask(handle);
    // The abort is observed after one more frame, and the task must not have resumed with a
    // response.
    device.Step();
    EXPECT_EQ(DeviceWebClient::Of(device).InFlight(), 0u);
    EXPECT_FALSE(outcome.finished);
}

// The client is created per device and then reused: asking twice for the same device gives the
// same object.
TEST_F(DeviceWebTest, EachDeviceHasItsOwnClient) {
    Device other;
    EXPECT_NE(&DeviceWebClient::Of(device), &DeviceWebClient::Of(other));
    EXPECT_EQ(&DeviceWebClient::Of(device), &DeviceWebClient::Of(device));
}

}  // namespace
