#include "StartupWatch.h"

#include <xcb/xcb.h>

#include <QFile>
#include <QStandardPaths>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace bench {

namespace {

// Limits each wait separately, not the sum of them.
constexpr int TimeoutMs = 30000;

// How often the display is looked at while waiting: often enough to resolve a start-up of a
// tenth of a second, seldom enough to leave the launched program the processor.
constexpr auto PollInterval = std::chrono::microseconds(500);

using Clock = std::chrono::steady_clock;

// Below this in each colour a pixel is text, not a window's or a control's background.
constexpr uint8_t DarkLevel = 0x50;

void require(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(what);
    }
}

// The process's peak resident memory (VmHWM), in bytes; 0 where the system does not tell it.
double peakResidentBytes(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0.0;
    }
    // Files in /proc report a size of 0, so the loop goes by an empty read, not by the file's end.
    // A line "VmHWM: 12345 kB" gives 12345 * 1024 = 12,641,280 bytes.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toDouble() * 1024.0;
        }
    }
    return 0.0;
}

}  // namespace

struct StartupWatch::Display {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;

    explicit Display(const QByteArray& name) {
        connection = xcb_connect(name.constData(), nullptr);
        require(connection && !xcb_connection_has_error(connection),
                "cannot connect to the benchmark's X server");
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        // Told of every top-level window that is mapped.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        // xcb only buffers requests; without the flush the server might not know of the event mask
        // when the program maps its window.
        xcb_flush(connection);
    }
    ~Display() { xcb_disconnect(connection); }

    void dropEvents() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            std::free(event);
        }
    }

    // The next top-level window mapped, or 0 when none was mapped yet.
    xcb_window_t mappedWindow() {
        xcb_window_t window = 0;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            // The top bit only marks events sent by another client, so it is masked off.
            // Override-redirect windows, such as menus and tooltips, are passed over. The loop
            // empties the queue even after a match, since each event has to be freed.
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (!map->override_redirect && window == 0) {
                    window = map->window;
                }
            }
            std::free(event);
        }
        return window;
    }

    // Whether the band `lowest` of the window holds a dark pixel: text drawn there. The band is
    // read from the window's first row of pixels to its last, across its whole width.
    bool painted(xcb_window_t window, Controls lowest) {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        if (!geometry) {
            return false;
        }
        const uint16_t width = geometry->width;
        const int16_t top = int16_t(geometry->height * lowest.top);
        const uint16_t rows = uint16_t(geometry->height * (lowest.bottom - lowest.top));
        std::free(geometry);
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, top, width, rows, ~0u),
            nullptr);
        if (!image) {
            return false;
        }
        const uint8_t* pixels = xcb_get_image_data(image);
        const int length = xcb_get_image_data_length(image);
        bool dark = false;
        // Four bytes a pixel at a depth of 24: blue, green, red, unused.
        for (int at = 0; at + 3 <= length && !dark; at += 4) {
            dark =
                pixels[at] < DarkLevel && pixels[at + 1] < DarkLevel && pixels[at + 2] < DarkLevel;
        }
        std::free(image);
        return dark;
    }
};

StartupWatch::StartupWatch() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    require(!program.isEmpty(), "needs Xvfb (tools/install-deps.sh installs it)");
    server_.start(program,
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-wr"),
                   QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1024x768x24"),
                   QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    require(server_.waitForStarted(TimeoutMs), "Xvfb did not start");
    while (!server_.canReadLine() && server_.waitForReadyRead(TimeoutMs)) {
    }
    const QString number = QString::fromLatin1(server_.readLine()).trimmed();
    require(!number.isEmpty(), "Xvfb named no display");
    display_ = QStringLiteral(":") + number;
    connection_ = std::make_unique<Display>(display_.toLocal8Bit());
}

StartupWatch::~StartupWatch() {
    // The connection is closed while the server still runs; only then is the server asked to end,
    // and killed if it does not.
    connection_.reset();
    server_.terminate();
    if (!server_.waitForFinished(TimeoutMs)) {
        server_.kill();
        server_.waitForFinished(TimeoutMs);
    }
}

double StartupWatch::timeToPainted(const QString& program, Controls lowest) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("HOME"), home_.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(home_.path());
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connection_->dropEvents();

    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + std::chrono::milliseconds(TimeoutMs);
    child.start(program, {});
    xcb_window_t window = 0;
    while (window == 0 || !connection_->painted(window, lowest)) {
        require(Clock::now() < deadline, "no painted window appeared");
        std::this_thread::sleep_for(PollInterval);
        if (window == 0) {
            window = connection_->mappedWindow();
        }
    }
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    peakMemory_ = peakResidentBytes(child.processId());

    child.kill();
    child.waitForFinished(TimeoutMs);
    return elapsed.count();
}

}  // namespace bench
