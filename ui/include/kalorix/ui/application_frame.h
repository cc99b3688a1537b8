// The outermost layer of the program: start, message loop, end.
#pragma once

namespace kalorix {

// Creates the application object, keeps the decimal separator in step with the regional
// settings, creates Form1, shows it centred with the focus on the selected direction, runs the
// message loop until the window is closed, and gives the process's exit code: always 0. Of the
// command line only the program's name (argv[0]) is used; every argument is ignored.
int runApplication(int argc, char** argv);

} // namespace kalorix
