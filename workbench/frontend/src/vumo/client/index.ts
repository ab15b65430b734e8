export { type AgentDisconnectReason, AgentSubscription } from "./AgentSubscription";
export type { ReadTime, ResultListener } from "./PollScheduler";
export type { CfgRefusal, UploadCfgResult } from "./readUploadReply";
export type { UploadCfgProgress } from "./replies";
export { VumoBusConnection, WORDS_PER_STRING } from "./VumoBusConnection";
export { VumoServerConnection } from "./VumoServerConnection";
export { VumoUnitConnection } from "./VumoUnitConnection";
