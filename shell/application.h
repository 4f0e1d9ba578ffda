#pragma once

#include <memory>

class DataFolderLock;
class TForm1;
namespace RunningProgram {
class Listener;
}

// The program block: sets up the application, creates the windows, runs the message loop until
// the main window closes.
namespace PendrelApplication {
int run(int argc, char **argv);

// The first step of a start, before anything in the data folder is read or written: the data
// folder's lock, held until the program ends. When another program holds it, that program is
// asked to show its main window, or, when it cannot be reached, a notice names the folder; either
// way the result is empty: the start ends without writing a file. A folder in which no lock can
// be made is started without one (each write there then reports its own failure).
std::unique_ptr<DataFolderLock> lockDataFolder();

// The running program's end of a second start: a start on the same folder brings the main window
// back (from the notification area too), raised and active. Only a program holding the folder's
// lock listens; empty when it does not.
std::unique_ptr<RunningProgram::Listener> listenForSecondStarts(const DataFolderLock &lock, TForm1 &form);
} // namespace PendrelApplication
