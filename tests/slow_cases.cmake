# SPDX-License-Identifier: GPL-3.0-or-later
# ctest starts the costliest cases first. Once a build has run its tests it
# goes by its own timings (Testing/Temporary/CTestCostData.txt); until then
# these, the longest cases in the sanitizer build (seconds), start first
# instead of last. A name that no longer exists is passed over.
set(slow_cases
  PilotTool.WinsCavesItNeverSawWithEveryShipFromTheMapAlone 136
  PilotTool.CheckpointsAsCopiesFlyAsForkedOnes 124
  ReplayVideo.ExportedFramesAreTheStepsPicturesAtTheirPace 68
  QuickCollision.RandomCavesPlayExactlyAsWithTheWholeDrawings 59
  Scores.RenderingGivesTheSameBytesEveryTimeAndAsTheBuild 45
  LongPlay.HundredThousandBusyStepsKeepEveryListBounded 32
  QuickProbe.BusyLevelPlaysExactlyAsWithTheWholeDrawings 30
  SheetFormat.ShippedDemosFlyAndDrawAsWithTheFileSheets 24
  NoviceFlight.AWinIsOneTheGamePlaysBackFromItsKeys 17
  QuickProbe.SweptBulletsAndTanksSeeWhatTheWholeDrawingShows 17
  PilotTool.FliesTheMapsOwnWayToAWinAndKeepsTheFasterOne 16
  RefuelLeg.LeavesTheStationAtTheUnitsAsked 15
  QuickProbe.StressLevelPlaysExactlyAsWithTheWholeDrawings 13)
while(slow_cases)
  list(POP_FRONT slow_cases name seconds)
  set_tests_properties(${name} PROPERTIES COST ${seconds})
endwhile()
