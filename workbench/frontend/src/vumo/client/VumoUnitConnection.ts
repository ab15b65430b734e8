import type { MemType, VumoUnit } from "../types";
import type { ResultListener } from "./PollScheduler";
import type { UploadCfgProgress } from "./replies";
import type { VumoBusConnection } from "./VumoBusConnection";

/** A bus connection bound to one unit. */
export class VumoUnitConnection {
  readonly busConnection: VumoBusConnection;
  readonly unit: VumoUnit;

  constructor(busConnection: VumoBusConnection, unit: VumoUnit) {
    this.busConnection = busConnection;
    this.unit = unit;
  }

  getTypeEnquiry() {
    return this.busConnection.getTypeEnquiry(this.unit);
  }

  getParameter(memType: MemType, index: number) {
    return this.busConnection.getParameter(this.unit, memType, index);
  }

  setParameter(memType: MemType, index: number, value: number) {
    return this.busConnection.setParameter(this.unit, memType, index, value);
  }

  getParameterBit(memType: MemType, index: number, bit: number) {
    return this.busConnection.getParameterBit(this.unit, memType, index, bit);
  }

  setParameterBit(memType: MemType, index: number, bit: number, value: boolean) {
    return this.busConnection.setParameterBit(this.unit, memType, index, bit, value);
  }

  getParameterRange(memType: MemType, index: number, length: number) {
    return this.busConnection.getParameterRange(this.unit, memType, index, length);
  }

  setParameterRange(memType: MemType, index: number, values: readonly number[]) {
    return this.busConnection.setParameterRange(this.unit, memType, index, values);
  }

  getParameterString(memType: MemType, index: number) {
    return this.busConnection.getParameterString(this.unit, memType, index);
  }

  setParameterString(memType: MemType, index: number, text: string) {
    return this.busConnection.setParameterString(this.unit, memType, index, text);
  }

  uploadCfg(cfgText: string, onProgress: (progress: UploadCfgProgress) => void) {
    return this.busConnection.uploadCfg(this.unit, cfgText, onProgress);
  }

  subscribeTypeEnquiry(callback: ResultListener<string>) {
    return this.busConnection.subscribeTypeEnquiry(this.unit, callback);
  }

  subscribeParameter(memType: MemType, index: number, callback: ResultListener<number>) {
    return this.busConnection.subscribeParameter(this.unit, memType, index, callback);
  }

  subscribeParameterRange(memType: MemType, index: number, length: number, callback: ResultListener<number[]>) {
    return this.busConnection.subscribeParameterRange(this.unit, memType, index, length, callback);
  }

  subscribeBit(memType: MemType, index: number, bit: number, callback: ResultListener<boolean>) {
    return this.busConnection.subscribeBit(this.unit, memType, index, bit, callback);
  }

  subscribeString(memType: MemType, index: number, callback: ResultListener<string>) {
    return this.busConnection.subscribeString(this.unit, memType, index, callback);
  }

  /** Disconnects the whole bus. */
  disconnect() {
    return this.busConnection.disconnect();
  }
}
