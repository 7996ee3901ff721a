#pragma once

#include "game/tform1.h"

namespace mf {

// Every variable of the device's game state, in one list, for whoever must keep the device
// whole and bring it back (a front end's save states). A variable added to TForm1 belongs
// here too. The constant tables and the segment groups are not listed: the creation handler
// fills them and nothing changes them afterwards. `visit` is called with an int& or a bool&
// (const for a const device).
template <typename Device, typename Visitor>
void ForEachVariable(Device& d, Visitor&& visit) {
  visit(d.Mode);
  visit(d.Game_On);
  visit(d.Play_Active);
  visit(d.Keys_Armed);
  visit(d.Key_Held);
  visit(d.Slot_Mode);
  visit(d.Sound_On);
  visit(d.Score);
  visit(d.Level);
  visit(d.Slot_Threshold);
  visit(d.Miss_Count);
  visit(d.Man_Pos);
  visit(d.Last_Pattern);
  for (auto& caught : d.Coin_Caught) visit(caught);
  visit(d.Miss_Col);
  visit(d.Blink_Count);
  visit(d.Reel_Step);
  visit(d.Reel_Index);
  for (auto& result : d.Reel_Result) visit(result);
  visit(d.Bonus_Count);
  visit(d.Bonus_Target);
  visit(d.Bags);
  visit(d.HiScore1);
  visit(d.HiScore2);
}

}  // namespace mf
