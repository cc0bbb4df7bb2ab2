#pragma once
// The frame window's enumerations that the window engine lays frames out
// by: where an extension lies beside the client, and the line between them.

namespace platform::window::frame {

enum Location { belowClient, aboveClient, leftOfClient, rightOfClient };
enum SeparatorType { none, thinLine, thickLine };

} // namespace platform::window::frame
