#pragma once
// The window the person works in, for what must appear over it.
class TForm;

// The window (no floating tool window such as the window list) that was activated last and still
// shows; null for none. A dialog opened while a tool window has the focus is placed over it.
TForm* LastActiveWorkWindow();
