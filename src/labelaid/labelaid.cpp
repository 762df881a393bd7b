// The auxiliary dialog library. Its four routines (the object alias dialog,
// the export separator dialog, setting and asking the system login password)
// are not in it yet; until they are, the designer finds no routine here and
// takes the fallback its callers define for a missing routine.
