// The occlusion query of a camera cull as jobs: one job, or six when the job system has three
// or more workers (and the parameters do not ask for one). Job 0 fills the result's own
// visibility, jobs 1-5 visibilities made for the query; each runs its part of the query
// (`UmbraModule::RunOcclusionQuery`). The join turns occlusion off for the cull when any job
// failed, else merges the visibilities into the result's; it frees the extra visibilities and
// the job record. Scheduled on the main thread; the caller keeps parameters and result alive
// until the fence is synced.
#pragma once

class CullResults;
struct JobFence;
struct OcclusionResult;
struct SceneCullingParameters;

enum
{
    kOcclusionQueryJobsWithWorkers = 6,
    kMinimumWorkersForOcclusionJobs = 3,
};

// Nothing when the result does not use occlusion.
void ScheduleOcclusionQueryJobs(JobFence& fence, const SceneCullingParameters& parameters, OcclusionResult& result);
// The job count the query takes with the current job system.
int GetOcclusionQueryJobCount(const SceneCullingParameters& parameters);

// The occlusion step of a camera cull, after its node lists are set: when occlusion is asked
// for, the module and the renderer scene's occlusion data exist and the static list holds one
// node per occlusion object, creates the cull's visibility over the static list's output and
// schedules the query into `results.occlusionFence`. Returns whether the cull uses occlusion.
bool BeginOcclusionCulling(CullResults& results, bool requested);
// Destroys the cull's visibility (after the jobs are synced).
void EndOcclusionCulling(CullResults& results);
