#pragma once

#include <memory>

class DataFolderLock;

// The program block: sets up the application, creates the windows, runs the message loop until
// the main window closes.
namespace PendrelApplication {
int run(int argc, char **argv);

// The first step of a start, before anything in the data folder is read or written: the data
// folder's lock, held until the program ends. When another program holds it, a notice names the
// folder and the result is empty: the start ends without writing a file. A folder in which no
// lock can be made is started without one (each write there then reports its own failure).
std::unique_ptr<DataFolderLock> lockDataFolder();
} // namespace PendrelApplication
