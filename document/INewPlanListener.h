// INewPlanListener: told once a new plan is in place, before the user works on it (the goals wizard).
#pragma once

class INewPlanListener {
public:
    virtual ~INewPlanListener() = default;

    virtual void OnNewPlan() = 0;
};
