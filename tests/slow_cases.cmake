# SPDX-License-Identifier: GPL-3.0-or-later
# ctest starts the costliest cases first. Once a build has run its tests it
# goes by its own timings (Testing/Temporary/CTestCostData.txt); until then
# these, the longest cases in the sanitizer build (seconds), start first
# instead of last. A name that no longer exists is passed over.
set(slow_cases
  ReplayVideo.ExportedFramesAreTheStepsPicturesAtTheirPace 84
  PilotTool.CheckpointsAsCopiesFlyAsForkedOnes 71
  QuickCollision.RandomCavesPlayExactlyAsWithTheWholeDrawings 69
  PilotTool.WinsCavesItNeverSawWithEveryShipFromTheMapAlone 46
  Scores.RenderingGivesTheSameBytesEveryTimeAndAsTheBuild 31
  GeneratedDocs.LevelPreviewsShowTheBuiltLevels 15
  QuickProbe.BusyLevelPlaysExactlyAsWithTheWholeDrawings 15
  Mixer.PiecesDecodeLastOneToTwoMinutesAndLoopWithoutAClick 14
  SheetFormat.ShippedDemosFlyAndDrawAsWithTheFileSheets 13
  GeneratedDocs.ContactSheetsShowTheBuiltTiles 11
  LongPlay.HundredThousandBusyStepsKeepEveryListBounded 9
  Mixer.EverySoundAndPieceLiesWithinItsPlanAndNoneClips 7
  ReplaySeekTest.AJumpLandsOnThePictureOfContinuousPlay 7)
while(slow_cases)
  list(POP_FRONT slow_cases name seconds)
  set_tests_properties(${name} PROPERTIES COST ${seconds})
endwhile()
