#pragma once
// Crash testing of the rewrite paths (test-only). Each path that replaces a file calls FaultPoint
// with the name of the step it has just finished. When that name is the armed one, the process ends
// there at once with kFaultExitCode, as a crash would: no destructor runs, nothing more is written.
// The armed name is the environment variable ORVELIN_FAULT, read at the first step reached, unless
// ArmFaultPoint set one (tests arm it in a child process). A step is called once per rewrite, never per record.
//
// Steps: "datafile-flush-copy-written" (the new copy is complete, and synced unless the set it is
// staged in syncs it at its commit), "datafile-flush-renamed" (it has replaced the file),
// "datafile-flush-marked" (the file is marked read-only again); and the same three for an index
// or link file: "indexfile-write-copy-written", "indexfile-write-renamed",
// "indexfile-write-marked"; of a tree container: "container-pack-copy-written" (the "_tmp" copy is
// complete and synced) and "container-pack-renamed" (it has replaced the container).
inline constexpr int kFaultExitCode = 86;

void FaultPoint(const char* step);
void ArmFaultPoint(const char* step);
