#pragma once
// How the program reports a platform exception that ends what it was doing:
// a system-modal box over the desktop with the exception's text.

class IException;

void showExceptionBox(const IException& exception);
