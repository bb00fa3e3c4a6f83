#pragma once

namespace df {

class Hands;
class LabPanel;

/// Does what the open lab's tutorial asks, spends the purse on the first item of each slot, and closes the
/// lab.
void VisitLab(const LabPanel& lab, Hands& hands);

}  // namespace df
