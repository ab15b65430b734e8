import { useEffect, useEffectEvent, useState } from "react";
import { throttle } from "@/common/throttle";
import type { AgentState, DataPoint } from "./agentTypes";
import type { AgentSubscription, VumoBusConnection } from "./client";

export type AgentUpdate = { state: AgentState; clientId: string };

/**
 * Makes the page a client of the bus's scan agent, which then reads `activeDataPoints` of every module; keep that list
 * the same object while it has the same content. True once the subscription has failed or the server has closed it,
 * so that the page can tell that its last state is no longer live.
 */
export function useAgent(
  bus: VumoBusConnection | undefined,
  activeDataPoints: readonly DataPoint[],
  onUpdate: (update: AgentUpdate) => void,
): boolean {
  const [subscription, setSubscription] = useState<AgentSubscription>();
  const [hasFailed, setHasFailed] = useState(false);
  const show = useEffectEvent(onUpdate);

  useEffect(() => {
    if (!bus) {
      return;
    }
    // The agent sends its state after every read, which on a fast or broken bus is thousands of times a second.
    const updates = throttle<AgentUpdate>((update) => show(update));
    const opened = bus.subscribeAgent(
      (state, clientId) => updates.push({ state, clientId }),
      () => setHasFailed(true),
    );
    setHasFailed(false);
    setSubscription(opened);
    return () => {
      updates.cancel();
      opened.unsubscribe();
    };
  }, [bus]);

  useEffect(() => {
    subscription?.sendCommand({ type: "setActiveDataPoints", activeDataPoints });
  }, [subscription, activeDataPoints]);

  return hasFailed;
}
