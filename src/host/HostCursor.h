#ifndef PELLUMO_HOST_HOSTCURSOR_H
#define PELLUMO_HOST_HOSTCURSOR_H

// The window shows either the system arrow or a transparent SDL cursor, under which the frame
// draws the own cursor image.

// Makes SDL's cursor transparent (the system arrow goes away).
void useOwnCursor();

// Shows the system arrow once the window exists, unless the own cursor is active and the
// host is running.
void useSystemCursor();

// Drops the cursors of a previous SDL session; called when SDL starts.
void forgetCursors();

// Whether the system arrow is shown now.
bool systemCursorShown();

#endif
