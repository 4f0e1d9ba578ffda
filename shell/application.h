#pragma once

// The program block: sets up the application, creates the windows, runs the message loop until
// the main window closes.
namespace PendrelApplication {
int run(int argc, char **argv);
}
