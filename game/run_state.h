#pragma once
// The values the game keeps outside any world (run-time globals, the save record in memory, the
// run's language and text table, the input method, the last unlocked character), put back as a
// fresh process starts. A test harness calls it before it builds its world and after it destroys
// it, so no test sees what an earlier one left behind.
//
// Call it only while no world of the game is alive: the save record is what the persistence
// subsystem writes when its world goes, and a live world would write the defaults over the file.
// What belongs to a world (the persistence subsystem's current pointer, the Instance handles)
// ends with that world and is not touched here.
namespace fq {

void resetRunState();

}  // namespace fq
